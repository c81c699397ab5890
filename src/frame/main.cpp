#include "frame/entry.h"
#include "platform/exit_hooks.h"

int main(int argc, char** argv)
{
    const int code = qel::RunProgram(argc, argv);
    // The exit handlers (the visit log's last line, the caller's last
    // output, the locks) read the program's state: they run here, while it
    // lives, not after its destruction has begun at the return.
    qel::RunExitHandlers();
    return code;
}
