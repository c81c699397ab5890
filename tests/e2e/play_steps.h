#pragma once
// Playing the real program over the line: keys typed once a text has
// arrived, and the questions of a year answered in whatever order they
// come until an expected text arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pty_caller.h"

namespace qel::test {

struct Step {
    std::string waitFor;
    std::string keys;
};

// Types each step's keys once its text has arrived; false (with what the
// caller saw) when a text never came.
inline ::testing::AssertionResult Play(PtyCaller& caller, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        if (!caller.Next(step.waitFor))
            return ::testing::AssertionFailure() << "never saw \"" << step.waitFor << "\"\n" << caller.Seen();
        caller.Type(step.keys);
    }
    return ::testing::AssertionSuccess();
}

// What a ruler answers to the questions a year may ask apart from the
// end-of-turn choice: every default, the markets and the spending left at
// once. Which questions come depends on how the year goes (a shortage of
// food, a civil war), so they are answered in whatever order they arrive.
inline std::vector<Step> QuietYearAnswers()
{
    return {
        {"PAUSED", " "},
        {"Pay everything automatically?", "\r"},
        {"or [C]ontinue?", "c"},
        {"How much will you give?", "\r"},
        {"Do you wish to reconsider your actions?", "n"},
        {"or [Q]uit?", "q"},
        {" turns.\nWhich one?", "\r"},
        {"Donate to the Galactic Coordinator?", "n"},
        {"Deposit the rest of your funds into the bank?", "n"},
        {"Display hints to avoid civil wars?", "n"},
    };
}

// Whether the text the caller has just found, `text`, asks a question that
// is already answered.
using AnsweredBefore = bool (*)(const PtyCaller& caller, const std::string& text);

// Answers the questions of `answers` until `until` arrives, then types its
// keys; false (with what the caller saw) when something else was asked, or
// after `limit` texts. A text for which `answeredBefore` holds is passed
// over (and counted).
inline ::testing::AssertionResult AnswerUntil(PtyCaller& caller, const Step& until, const std::vector<Step>& answers,
                                              int limit = 100, AnsweredBefore answeredBefore = nullptr)
{
    std::vector<std::string> texts{until.waitFor};
    for (const Step& answer : answers)
        texts.emplace_back(answer.waitFor);
    for (int questions = 0; questions < limit; ++questions) {
        const int found = caller.NextOf(texts);
        if (found < 0)
            return ::testing::AssertionFailure() << "never saw \"" << until.waitFor << "\"\n" << caller.Seen();
        if (answeredBefore && answeredBefore(caller, texts[static_cast<std::size_t>(found)]))
            continue;
        if (found == 0) {
            caller.Type(until.keys);
            return ::testing::AssertionSuccess();
        }
        caller.Type(answers[static_cast<std::size_t>(found - 1)].keys);
    }
    return ::testing::AssertionFailure() << "too many questions\n" << caller.Seen();
}

} // namespace qel::test
