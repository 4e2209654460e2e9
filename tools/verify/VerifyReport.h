#pragma once

#include <map>
#include <string>
#include <vector>

namespace tools {

// What a verification found: the faults, each under the rule it breaks, and lines that describe
// the set. A rule lists its first kShownPerRule faults and counts the rest.
class VerifyReport {
public:
    static constexpr int kShownPerRule = 10;

    void fail(const std::string& rule, const std::string& fault);
    void note(const std::string& line) { notes_.push_back(line); }

    bool passed() const { return faultCount_ == 0; }
    int faultCount() const { return faultCount_; }
    // Whether some fault was reported under `rule`.
    bool broke(const std::string& rule) const { return faultsByRule_.count(rule) != 0; }

    // The notes, then every rule's faults, then a closing line.
    std::string text() const;

private:
    std::vector<std::string> notes_;
    std::vector<std::string> ruleOrder_;
    std::map<std::string, std::vector<std::string>> faultsByRule_;
    std::map<std::string, int> hiddenByRule_;
    int faultCount_ = 0;
};

}  // namespace tools
