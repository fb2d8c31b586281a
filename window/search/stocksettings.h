// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QLabel;
class QPlainTextEdit;

namespace veskarn {

// What was read of the stock list kept between runs.
struct TStockLoad {
    QString list;    // the list as the user last gave it; empty where none is kept
    QString notice;  // why a settings file that exists was not used; empty when it was
};

// The user's stock list in their settings (under the freedesktop config
// folder on Linux): the one thing the program keeps between runs. Nothing
// here is touched until the stock list is first needed. A file that is
// unreadable, too large, not a settings file or holds anything but a valid
// list is ignored with a notice and left as it is until the user changes
// the list.
class TStockSettings {
public:
    // The settings file, whether it exists or not.
    static QString FilePath();

    // Reads the file; never writes it.
    TStockLoad Load();

    // Keeps a list the user has changed to; a file that could not be used is
    // replaced as a whole. Returns why it could not be kept, or an empty text.
    QString Save(const QString& list);

    // The longest list text kept, in characters: 1,000 entries with room for
    // their units and separators.
    static constexpr int MostListCharacters = 32'000;

    // What both search dialogs do with the list being edited: keep it when it
    // differs from saved, fits and reads (an emptied list is kept empty), then
    // show in notice why it could not be kept, or hide notice. saved becomes
    // the list once kept.
    void KeepEdited(const QString& list, QString& saved, QLabel& notice);

    // What both search dialogs do on coming back to the front: where the
    // other has kept a list since saved was read or kept here, and the user
    // has not changed edit since, show that list in edit and make it saved,
    // with filling set meanwhile so that the dialog does not take it for
    // typing. Returns whether it did; a kept list that cannot be read is
    // left alone.
    bool TakeNewerList(QPlainTextEdit& edit, QString& saved, bool& filling);

private:
    // The last Load found a file it could not use.
    bool m_unusable = false;
};

}  // namespace veskarn
