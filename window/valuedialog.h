// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace veskarn {

// What the dialog reads: a value as people write it, or an SMD marking.
enum class TValueMode { Value, Marking };

// What a typed value would set, for showing while it is typed.
struct TValuePreview {
    bool valid = false;
    QString result;    // the colours it gives, or why it gives none
    QString standard;  // whether it is a standard value; empty where invalid
    QString note;      // what else is worth knowing: the tolerance a marking sets, say
};

// Asks for a resistance: one line edit that, while the user types, shows the
// colours the text would give or the reason it gives none. OK (Enter) stays
// disabled while the text is not a value; Escape cancels.
class TValueDialog : public QDialog {
    Q_OBJECT

public:
    using TPreviewEvent = std::function<TValuePreview(const QString& text, TValueMode mode)>;

    TValueDialog(QWidget* parent, TPreviewEvent preview);

    // Starts over with text in the mode, selected so that typing replaces it.
    void SetText(const QString& text, TValueMode mode = TValueMode::Value);
    QString Text() const;
    TValueMode Mode() const;

    QLineEdit* Edit() const { return m_edit; }
    QLabel* ResultLabel() const { return m_result; }
    QLabel* StandardLabel() const { return m_standard; }
    QLabel* NoteLabel() const { return m_note; }
    QRadioButton* ValueModeButton() const { return m_valueMode; }
    QRadioButton* MarkingModeButton() const { return m_markingMode; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

private:
    void TextChanged(const QString& text);
    void ModeChanged();

    TPreviewEvent m_preview;
    QLineEdit* m_edit = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_standard = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_prompt = nullptr;
    QRadioButton* m_valueMode = nullptr;
    QRadioButton* m_markingMode = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

}  // namespace veskarn
