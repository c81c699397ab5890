/*
 * Hands the command line to RunProgram, whose result becomes the exit code.
 */
#include "frame/entry.h"

int main(int argc, char** argv)
{
    return qel::RunProgram(argc, argv);
}
