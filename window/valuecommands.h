// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include "model/readers/valueentry.h"
#include "window/valuedialog.h"

class QAction;
class QKeySequence;
class QMenu;
class QTimer;

namespace veskarn {

class TValueForm;

// The commands on the window's value: each is one QAction with its text and
// keys, working from anywhere in the window, and the context menu is made of
// the same actions. The menu and the dialog are made when first used.
class TValueCommands : public QObject {
    Q_OBJECT

public:
    explicit TValueCommands(TValueForm& form);

    QAction* actCopyReading = nullptr;
    QAction* actPasteValue = nullptr;
    QAction* actEnterValue = nullptr;
    QAction* actReadMarking = nullptr;
    // Ctrl+F: networks of standard parts for a value, in a dialog of their own
    QAction* actFindCombination = nullptr;
    // Ctrl+D: voltage dividers of standard parts, in a dialog of their own
    QAction* actFindDivider = nullptr;
    QAction* actPrintLabels = nullptr;  // Ctrl+P: the stock list as sheets of labels
    QAction* actNextStandardValue = nullptr;
    QAction* actPreviousStandardValue = nullptr;
    // Ctrl+R: the part read from the other end; again, and it is back
    QAction* actReadOtherEnd = nullptr;
    // Shift+F10: the context menu from the keyboard, beside the Menu key
    QAction* actContextMenu = nullptr;

    void CopyReading();
    // Returns false, changing nothing and saying why at the value text,
    // where the clipboard holds no value.
    bool PasteValue();
    // The value dialog, reading a value or (F3) an SMD marking.
    void EnterValue(TValueMode mode = TValueMode::Value);
    // direction > 0: the next higher standard value, < 0: the next lower.
    bool StepStandardValue(int direction);
    // Applies the reading from the other end; false where the part has none.
    bool ReadOtherEnd();
    // The context menu at a point, for the mouse.
    void ShowContextMenu(const QPoint& globalPos);
    // The context menu from the keyboard (the Menu key, Shift+F10): under
    // the focused control, its first entry highlighted, as desktop menus
    // opened from keys are, and so that screen readers speak it.
    void ShowKeyboardMenu();

    // What the text would set, for the value dialog.
    TValuePreview PreviewValue(const QString& text, TValueMode mode = TValueMode::Value) const;

    // Made when first used; null until then.
    QMenu* ContextMenu() const { return m_menu; }
    QMenu* OtherReadingsMenu() const { return m_otherReadings; }
    TValueDialog* ValueDialog() const { return m_valueDialog; }

    // How long the reason for a refused paste stays at the value text.
    static constexpr int NoticeTime = 5000;

private:
    // An action of the window's, its keys working in the window and its children.
    QAction* AddAction(const QString& text, const QKeySequence& keys);
    // A command's change shows in the closed pickers.
    void CloseLists();
    // The text read with the window's decimal separator and third band.
    TValueParse ParseText(const QString& text, TValueMode mode = TValueMode::Value) const;
    // Says why at the value text, for a while, and to screen readers.
    void ShowNotice(const QString& reason);
    void EndNotice();
    // The submenu's title, state and entries for the part as it is now.
    // Where a menu opened from the keyboard goes: under the focused control.
    QPoint KeyboardMenuPoint() const;
    void FillOtherReadings();

    TValueForm& m_form;
    QMenu* m_menu = nullptr;
    QMenu* m_otherReadings = nullptr;
    TValueDialog* m_valueDialog = nullptr;
    // ends a notice: gives the value text its description back
    QTimer* m_noticeTimer = nullptr;
    QTimer* m_highlightFirst = nullptr;  // the keyboard menu's first entry
};

}  // namespace veskarn
