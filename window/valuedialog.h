// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace veskarn {

// What a typed value would set, for showing while it is typed.
struct TValuePreview {
    bool valid = false;
    QString result;    // the colours it gives, or why it gives none
    QString standard;  // whether it is a standard value; empty where invalid
};

// Asks for a resistance: one line edit that, while the user types, shows the
// colours the text would give or the reason it gives none. OK (Enter) stays
// disabled while the text is not a value; Escape cancels.
class TValueDialog : public QDialog {
    Q_OBJECT

public:
    using TPreviewEvent = std::function<TValuePreview(const QString& text)>;

    TValueDialog(QWidget* parent, TPreviewEvent preview);

    // Starts over with text, selected so that typing replaces it.
    void SetText(const QString& text);
    QString Text() const;

    QLineEdit* Edit() const { return m_edit; }
    QLabel* ResultLabel() const { return m_result; }
    QLabel* StandardLabel() const { return m_standard; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

private:
    void TextChanged(const QString& text);

    TPreviewEvent m_preview;
    QLineEdit* m_edit = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_standard = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

}  // namespace veskarn
