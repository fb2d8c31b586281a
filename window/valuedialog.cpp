// SPDX-License-Identifier: MIT
#include "window/valuedialog.h"

#include <utility>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/readers/valueentry.h"

namespace veskarn {

namespace {

// Room for the longest reason and sentence, so that the dialog keeps its
// size while the user types.
constexpr int DialogWidthInCharacters = 56;
constexpr int ResultLines = 2;
constexpr int StandardLines = 3;
constexpr int NoteLines = 2;

}  // namespace

TValueDialog::TValueDialog(QWidget* parent, TPreviewEvent preview)
    : QDialog(parent)
    , m_preview(std::move(preview))
{
    setObjectName(QStringLiteral("ValueDialog"));
    setWindowTitle(QStringLiteral("Enter Value"));

    // which reader the text goes to: the dialog says so, and either can be chosen
    auto* const modes = new QHBoxLayout;
    m_valueMode = new QRadioButton(QStringLiteral("V&alue"), this);
    m_valueMode->setObjectName(QStringLiteral("ValueMode"));
    m_markingMode = new QRadioButton(QStringLiteral("SMD &marking"), this);
    m_markingMode->setObjectName(QStringLiteral("MarkingMode"));
    m_valueMode->setChecked(true);
    modes->addWidget(m_valueMode);
    modes->addWidget(m_markingMode);
    modes->addStretch();
    auto* const prompt = new QLabel(this);
    m_prompt = prompt;
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("ValueEdit"));
    // the parser takes any length; this keeps a paste into the field sensible
    m_edit->setMaxLength(static_cast<int>(MaxInputLength));
    m_edit->setAccessibleName(QStringLiteral("Value"));
    prompt->setBuddy(m_edit);

    // Read by screen readers as they change: a label's name is its text.
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("ValueResult"));
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);
    m_result->setAccessibleDescription(QStringLiteral("The colours the value gives"));
    m_standard = new QLabel(this);
    m_standard->setObjectName(QStringLiteral("ValueStandard"));
    m_standard->setWordWrap(true);
    m_standard->setTextFormat(Qt::PlainText);
    m_standard->setAccessibleDescription(QStringLiteral("Whether the value is a standard value"));
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("ValueNote"));
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addWidget(prompt);
    layout->addWidget(m_edit);
    layout->addWidget(m_result);
    layout->addWidget(m_standard);
    layout->addWidget(m_note);
    layout->addStretch();
    layout->addWidget(m_buttons);
    const int lineHeight = fontMetrics().lineSpacing();
    m_result->setMinimumHeight(lineHeight * ResultLines);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_standard->setMinimumHeight(lineHeight * StandardLines);
    // room kept for the note, so that the dialog keeps its size as it comes and goes
    m_note->setMinimumHeight(lineHeight * NoteLines);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_standard->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMinimumWidth(fontMetrics().averageCharWidth() * DialogWidthInCharacters);

    connect(m_edit, &QLineEdit::textChanged, this, &TValueDialog::TextChanged);
    connect(m_valueMode, &QRadioButton::toggled, this, &TValueDialog::ModeChanged);
    ModeChanged();
}

TValueMode TValueDialog::Mode() const
{
    return m_markingMode->isChecked() ? TValueMode::Marking : TValueMode::Value;
}

void TValueDialog::ModeChanged()
{
    const bool marking = Mode() == TValueMode::Marking;
    setWindowTitle(marking ? QStringLiteral("Read SMD Marking") : QStringLiteral("Enter Value"));
    m_prompt->setText(marking ? QStringLiteral("Mar&king (e.g. 472, 4702, 4R7, 01C):")
                              : QStringLiteral("&Value (e.g. 4.7K, 4k7, 470R, 2.2M \u00B15%):"));
    m_edit->setAccessibleName(marking ? QStringLiteral("SMD marking") : QStringLiteral("Value"));
    TextChanged(m_edit->text());
}

void TValueDialog::SetText(const QString& text, TValueMode mode)
{
    (mode == TValueMode::Marking ? m_markingMode : m_valueMode)->setChecked(true);
    m_edit->setText(text);
    // textChanged does not come for the same text: show it in any case
    TextChanged(m_edit->text());
    m_edit->selectAll();
    m_edit->setFocus();
}

QString TValueDialog::Text() const
{
    return m_edit->text();
}

void TValueDialog::TextChanged(const QString& text)
{
    const TValuePreview preview = m_preview ? m_preview(text, Mode()) : TValuePreview{};
    m_result->setText(preview.result);
    m_standard->setText(preview.standard);
    m_note->setText(preview.note);
    // the field's description, so that a screen reader in the field hears
    // it too: two sentences, as the two labels show them
    QString description = preview.result;
    if (!preview.standard.isEmpty()) {
        if (!description.endsWith(QLatin1Char('.')))
            description += QLatin1Char('.');
        description += QLatin1Char(' ') + preview.standard;
    }
    if (!preview.note.isEmpty())
        description += QLatin1Char(' ') + preview.note;
    m_edit->setAccessibleDescription(description);
    QPushButton* const ok = m_buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(preview.valid);
    ok->setDefault(true);
}

}  // namespace veskarn
