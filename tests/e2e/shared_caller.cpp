/*
 * Takes callers of one shared game through their visits: setting up the game, starting qel on a
 * node, joining, playing and leaving. The helpers run in that order and hand over through the
 * line's reading position, each looking for its texts after the last one found. Whether a menu's
 * "Which one?" has already been consumed therefore decides which helper may follow. Each failure
 * comes back as an AssertionResult, and the later steps are then skipped.
 */
#include "shared_caller.h"

#include <filesystem>
#include <fstream>

#include "caller_script.h"
#include "run_qel.h"
#include "terminal/test_caller.h"

namespace qel::test {

SharedCaller Named(const std::string& name, int node)
{
    return SharedCaller{name + " Caller", name + " Ruler", name, node, nullptr};
}

std::vector<Step> SharedYearAnswers()
{
    std::vector<Step> answers = QuietYearAnswers();
    // The texts stop at "for", so whatever the program writes after it makes no difference.
    for (const char* offer : {"Buy a nuclear bomb for", "Buy a barrel of chemicals for", "Buy a psionic bomb for"})
        answers.push_back({offer, "n"});
    for (const Step& step : StartOfDay())
        answers.push_back(step);
    answers.push_back({"Do you wish to send a message?", "\r"});
    // This also matches longer questions with the same ending, such as "essage, or [N]one? ".
    answers.push_back({"or [N]one? ", "n"});
    return answers;
}

namespace {

// Whether the text the caller has just found, `text`, is on a line written
// again below an arrival notice. A notice writes the question it
// interrupted again below it: that one is already answered.
bool Rewritten(const PtyCaller& line, const std::string& text)
{
    const std::string plain = PlainText(line.Seen());
    // NextFrom() is the end of the text just found, so this holds only until the next search. For
    // "has just arrived.\nContinue?" it is 27 - 9 = 18, the line break is at 17, and the 17
    // characters before it are the notice: true.
    const std::size_t start = line.NextFrom() - text.size();
    const std::string notice = "has just arrived.";
    // At 0, start - 1 would wrap round and search the whole text.
    const std::size_t lineStart = start == 0 ? std::string::npos : plain.rfind('\n', start - 1);
    return lineStart != std::string::npos && lineStart >= notice.size() &&
           plain.compare(lineStart - notice.size(), notice.size(), notice) == 0;
}

} // namespace

::testing::AssertionResult AnswerUntilShared(PtyCaller& line, const Step& until, const std::vector<Step>& answers)
{
    // Without Rewritten the repeated question would be answered twice, and the extra keys would go
    // to whatever is asked next.
    return AnswerUntil(line, until, answers, 200, Rewritten);
}

::testing::AssertionResult PrepareSharedGame(const std::string& directory, const std::string& resources)
{
    QelRun reset = RunQel(directory, {"Reset", "-Reset.Defaults"});
    if (reset.exitCode != 0)
        return ::testing::AssertionFailure() << "the reset ended with " << reset.exitCode << "\n" << reset.output;
    // Written after the reset, so these lines play no part in it; whatever the file held before is
    // dropped. The temporary stream closes at the end of the statement, before any caller starts.
    std::ofstream(directory + "/RESOURCE.DAT", std::ios::trunc) << "Nodes.Shared #t\n" << resources;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartShared(SharedCaller& caller, const std::string& directory,
                                       const std::vector<std::string>& arguments)
{
    // A line from an earlier visit is destroyed here, which kills its program if that still runs.
    caller.line = std::make_unique<PtyCaller>(PtyCaller::Wiring::StandardIo);
    if (!caller.line->Ready())
        return ::testing::AssertionFailure() << "no pseudo-terminal";
    const std::string node = directory + "/node" + std::to_string(caller.node);
    std::filesystem::create_directories(node);
    std::ofstream(node + "/DOOR32.SYS", std::ios::trunc)
        << CrLf({"2", "0", "38400", "BBS", "1", caller.user, caller.user, "50", "60", "1",
                      std::to_string(caller.node)});
    // qel starts inside `directory` and opens this path from there, so `directory` has to be
    // absolute.
    std::vector<std::string> all{node + "/DOOR32.SYS", "-Stdio"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    if (!caller.line->Start(directory, all))
        return ::testing::AssertionFailure() << "qel did not start";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EnterGalaxy(SharedCaller& caller)
{
    // Stops at the heading, leaving the menu's own "Which one?" for the next helper to find.
    return Play(*caller.line, {{"PAUSED", " "}, {"Which one?", "2"}, {"[Galaxy Menu]", ""}});
}

::testing::AssertionResult StartPlaying(SharedCaller& caller, const std::string& directory)
{
    ::testing::AssertionResult ok = StartShared(caller, directory);
    if (ok)
        ok = EnterGalaxy(caller);
    if (ok)
        ok = Play(*caller.line, {{"Which one?", "4"}});
    return ok;
}

::testing::AssertionResult JoinShared(SharedCaller& caller)
{
    ::testing::AssertionResult joined = Play(*caller.line, {{"Which one?", "4"}});
    if (joined)
        joined = Play(*caller.line, JoinSteps(caller.ruler, caller.empire));
    // Waiting for the heading first makes sure the prompt found is the galaxy menu's. That prompt
    // is then consumed, so the next key can be typed straight away.
    if (joined)
        joined = Play(*caller.line, {{"[Galaxy Menu]", ""}, {"Which one?", ""}});
    return joined;
}

::testing::AssertionResult ToMenuPrompt(SharedCaller& caller)
{
    // The prompt has to come after at most 19 pauses; a twentieth ends in failure. Each search has
    // its own ten seconds.
    for (int pauses = 0; pauses < 20; ++pauses) {
        const int found = caller.line->NextOf({"Which one?", "PAUSED"});
        if (found < 0)
            return ::testing::AssertionFailure() << "never saw the menu's prompt\n" << caller.line->Seen();
        if (found == 0)
            return ::testing::AssertionSuccess();
        caller.line->Type(" ");
    }
    return ::testing::AssertionFailure() << "too many pauses\n" << caller.line->Seen();
}

::testing::AssertionResult LeaveShared(SharedCaller& caller)
{
    ::testing::AssertionResult left = ::testing::AssertionSuccess();
    // Typed without a wait, because the prompt was already found; another search for it would run
    // into the time-out.
    caller.line->Type("q");
    if (!(left = Play(*caller.line, {{"[System]", ""}, {"Which one?", "q"}})))
        return left;
    if (int code = caller.line->Wait(); code != 0)
        return ::testing::AssertionFailure() << caller.user << " ended with " << code << "\n" << caller.line->Seen();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult JoinAll(const std::string& directory, std::vector<SharedCaller>& callers,
                                   const std::vector<std::string>& names)
{
    int node = 0;
    for (const std::string& name : names) {
        // Nodes count from 1 on every call, whatever `callers` already holds.
        SharedCaller caller = Named(name, ++node);
        ::testing::AssertionResult ok = StartShared(caller, directory);
        if (ok)
            ok = EnterGalaxy(caller);
        if (ok)
            ok = JoinShared(caller);
        // The caller that failed is destroyed on return and its program killed, while those joined
        // before stay on line in `callers`.
        if (!ok)
            return ok << "(" << name << ")";
        callers.push_back(std::move(caller));
    }
    return ::testing::AssertionSuccess();
}

} // namespace qel::test
