// SPDX-License-Identifier: MIT
// Selections as the model's tests write them: a part's colours top first.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "model/colourcode/colortable.h"
#include "model/colourcode/otherreadings.h"

namespace testselections {

using veskarn::TColorCode;
using veskarn::TSelection;

inline constexpr TColorCode None = veskarn::clNone;

inline TColorCode CodeNamed(const QByteArray& name)
{
    for (TColorCode code = 0; code < veskarn::ColorCount; ++code)
        if (veskarn::ColorName(code) == name.toStdString())
            return code;
    qFatal("no colour %s", name.constData());
}

// The slots a part's bands take, by how many it has.
inline std::vector<int> SlotsFor(std::size_t bands)
{
    switch (bands) {
    case 3:
        return {1, 2, 4};
    case 4:
        return {1, 2, 4, 5};
    case 5:
        return {1, 2, 3, 4, 5};
    case 6:
        return {1, 2, 3, 4, 5, 6};
    default:
        qFatal("a part has 3 to 6 bands, not %zu", bands);
    }
}

// "Brown Black Black Red Brown": the colours of a part, top first, laid out
// as a part with that many bands is read.
inline TSelection Part(const QByteArray& colours)
{
    const QList<QByteArray> names = colours.split(' ');
    const std::vector<int> layout = SlotsFor(static_cast<std::size_t>(names.size()));
    TSelection selection{None, None, None, None, None, None};
    for (std::size_t i = 0; i < layout.size(); ++i)
        selection[static_cast<std::size_t>(layout[i] - 1)] =
            CodeNamed(names.at(static_cast<qsizetype>(i)));
    return selection;
}

// The colours in use, top first.
inline std::vector<TColorCode> InUse(const TSelection& selection)
{
    std::vector<TColorCode> codes;
    for (const TColorCode code : selection)
        if (code != None)
            codes.push_back(code);
    return codes;
}

inline QByteArray Names(const TSelection& selection)
{
    QByteArrayList names;
    for (const TColorCode code : InUse(selection))
        names << QByteArray::fromStdString(std::string(veskarn::ColorName(code)));
    return names.join(' ');
}

// Checks every selection the pickers can show, or those with the given
// tolerance colours, until one fails: the check returns why, or nullptr.
// The answer names the first that failed and why, or is empty.
inline QByteArray FirstFailure(const std::function<const char*(const TSelection&)>& check,
                               const std::vector<TColorCode>& tolerances = {})
{
    std::vector<std::vector<TColorCode>> offered(veskarn::SlotCount);
    for (int slot = 1; slot <= veskarn::SlotCount; ++slot)
        for (TColorCode code = 0; code < veskarn::ColorCount; ++code)
            if (veskarn::SlotOffers(slot, code))
                offered[static_cast<std::size_t>(slot - 1)].push_back(code);
    if (!tolerances.empty())
        offered[4] = tolerances;
    for (const TColorCode c1 : offered[0])
        for (const TColorCode c2 : offered[1])
            for (const TColorCode c3 : offered[2])
                for (const TColorCode c4 : offered[3])
                    for (const TColorCode c5 : offered[4])
                        for (const TColorCode c6 : offered[5]) {
                            const TSelection s{c1, c2, c3, c4, c5, c6};
                            if (const char* const why = check(s))
                                return Names(s) + ": " + why;
                        }
    return {};
}

}  // namespace testselections
