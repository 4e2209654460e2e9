/*
 * Collects faults by rule and prints them as text. fail keeps the total, the order in which rules
 * first failed and a limited list for each rule; text puts these together without changing them.
 */
#include "tools/verify/VerifyReport.h"

namespace tools {

void VerifyReport::fail(const std::string& rule, const std::string& fault)
{
    ++faultCount_;
    auto [entry, added] = faultsByRule_.try_emplace(rule);
    if (added)
        ruleOrder_.push_back(rule);
    // The total counts hidden faults too: 12 faults under one rule give 10 lines, "... and 2 more"
    // and a total of 12.
    if (static_cast<int>(entry->second.size()) < kShownPerRule)
        entry->second.push_back(fault);
    else
        ++hiddenByRule_[rule];
}

std::string VerifyReport::text() const
{
    std::string text;
    for (const std::string& line : notes_)
        text += line + "\n";
    for (const std::string& rule : ruleOrder_) {
        text += "FAILED " + rule + ":\n";
        for (const std::string& fault : faultsByRule_.at(rule))
            text += "  " + fault + "\n";
        auto hidden = hiddenByRule_.find(rule);
        if (hidden != hiddenByRule_.end())
            text += "  ... and " + std::to_string(hidden->second) + " more\n";
    }
    text += passed() ? "all rules hold\n" : std::to_string(faultCount_) + " faults\n";
    return text;
}

}  // namespace tools
