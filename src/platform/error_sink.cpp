/*
 * Hands each problem message to one replaceable process-wide sink, dropping it when none is set; a
 * diversion swaps that sink and restores it when destroyed.
 */
#include "platform/error_sink.h"

#include <utility>

namespace qel {

namespace {
ErrorSink& Sink()
{
    static ErrorSink sink;
    return sink;
}
} // namespace

void SetErrorSink(ErrorSink sink) { Sink() = std::move(sink); }

DivertedErrors::DivertedErrors(ErrorSink sink) : saved_(std::move(Sink())) { Sink() = std::move(sink); }

DivertedErrors::~DivertedErrors() { Sink() = std::move(saved_); }

void ReportProblem(std::string_view message)
{
    if (Sink())
        Sink()(message);
}

} // namespace qel
