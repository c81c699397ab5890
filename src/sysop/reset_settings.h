#pragma once
// The questions a game reset asks, in the order it asks them, with their
// help topics, ranges and defaults. The dialogue and the defaults-only
// reset both walk this one table.
#include <cstdint>
#include <span>

#include "storage/galaxy/galaxy_record.h"

namespace qel {

enum class SettingForm {
    YesNo,   // Enter means yes; the answer is stored as 1 or 0
    Number,  // asked with AskSetting
};

struct ResetSetting {
    const char* helpTopic;  // shown before the question; nullptr for none
    const char* question;
    SettingForm form;
    std::int32_t min;
    std::int32_t max;
    std::int32_t defaultAnswer;  // -1: no default shown
    std::int32_t scale;          // the stored value is the answer times this
    void (*store)(GalaxyRecord&, std::int32_t stored);
};

std::span<const ResetSetting> ResetSettings();

// Stores an answer (1 or 0 for yes or no) in its galaxy record field.
void StoreSetting(const ResetSetting& setting, GalaxyRecord& galaxy, std::int64_t answer);

} // namespace qel
