// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace veskarn {

// The tolerances a stock list holds a value at, where it holds it at more
// than one. A search looks for values; an answer then names the parts it
// uses: for each part in turn the tightest still on hand, so that of two
// answers alike but for their tolerances only the tighter is ever listed.
class TGradeBook {
public:
    // One entry of the list; count 0 for as many as wanted.
    void Add(long long milliohms, int toleranceHundredths, int count)
    {
        std::vector<TGrade>& grades = grades_[milliohms];
        const auto at = std::find_if(grades.begin(), grades.end(), [&](const TGrade& grade) {
            return grade.toleranceHundredths == toleranceHundredths;
        });
        if (at == grades.end())
            grades.push_back({toleranceHundredths, count});
        else
            at->count = at->count == 0 || count == 0 ? 0 : at->count + count;
    }
    // Done adding: the values held at one tolerance need nothing here.
    void Settle()
    {
        std::erase_if(grades_, [](const auto& entry) { return entry.second.size() < 2; });
        for (auto& [value, grades] : grades_)
            std::sort(grades.begin(), grades.end(), [](const TGrade& a, const TGrade& b) {
                return a.toleranceHundredths < b.toleranceHundredths;
            });
    }
    // The tightest tolerance the value is held at.
    int Tightest(long long milliohms, int otherwise) const
    {
        const auto at = grades_.find(milliohms);
        return at == grades_.end() ? otherwise : at->second.front().toleranceHundredths;
    }

    // Gives each part of the lists, in order, the tightest tolerance of its
    // value still on hand. A part has milliohms and toleranceHundredths.
    template <typename... TPartLists> void Assign(TPartLists&... lists) const
    {
        if (grades_.empty())
            return;
        std::map<std::pair<long long, std::size_t>, int> used;
        const auto assign = [&](auto& part) {
            const auto at = grades_.find(part.milliohms);
            if (at == grades_.end())
                return;
            const std::vector<TGrade>& grades = at->second;
            for (std::size_t i = 0; i < grades.size(); ++i) {
                int& taken = used[{part.milliohms, i}];
                if (grades[i].count == 0 || taken < grades[i].count || i + 1 == grades.size()) {
                    ++taken;
                    part.toleranceHundredths = grades[i].toleranceHundredths;
                    return;
                }
            }
        };
        (std::for_each(lists.begin(), lists.end(), assign), ...);
    }

private:
    struct TGrade {
        int toleranceHundredths = 0;
        int count = 0;
    };
    std::map<long long, std::vector<TGrade>> grades_;
};

}  // namespace veskarn
