// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace veskarn {

// What was read of the stock list kept between runs.
struct TStockLoad {
    QString list;    // the list as the user last gave it; empty where none is kept
    QString notice;  // why a settings file that exists was not used; empty when it was
};

// The user's stock list in their settings (under the freedesktop config
// folder on Linux): the one thing the program keeps between runs. Nothing
// here is touched until the stock list is first needed. A file that is
// unreadable, too large, not a settings file or holds no list as text is
// ignored with a notice and left as it is until the user changes the list.
// A list that does not read is the user's all the same: it is given as
// written, with the reason.
class TStockSettings {
public:
    // The settings file, whether it exists or not.
    static QString FilePath();

    // Reads the file; never writes it.
    TStockLoad Load();

    // Keeps a list the user has changed to, as typed, whether it reads or
    // not; a file that could not be used is replaced as a whole. Returns why it could not be kept,
    // or an empty text.
    QString Save(const QString& list);

    // The longest list text kept, in characters: 1,000 entries with room for
    // their units and separators.
    static constexpr int MostListCharacters = 32'000;

private:
    // The last Load found a file it could not use.
    bool m_unusable = false;
};

}  // namespace veskarn
