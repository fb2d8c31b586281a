// SPDX-License-Identifier: MIT
#include "window/valuecommands.h"

#include <algorithm>
#include <optional>
#include <string>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "frontshared/decimalseparator.h"
#include "model/colourcode/colortable.h"
#include "model/colourcode/otherreadings.h"
#include "model/colourcode/reading.h"
#include "model/readers/marking.h"
#include "model/series/eseries.h"
#include "window/labels/labelsdialog.h"
#include "window/pickers/bandcombobox.h"
#include "window/search/combinedialog.h"
#include "window/search/dividerdialog.h"
#include "window/shell/announcer.h"
#include "window/valuedialog.h"
#include "window/valueform.h"

namespace veskarn {

TValueCommands::TValueCommands(TValueForm& form)
    : QObject(form.FormWidget())
    , m_form(form)
{
    actCopyReading = AddAction(QStringLiteral("&Copy Reading"), QKeySequence::Copy);
    actCopyReading->setShortcuts(QKeySequence::Copy);
    connect(actCopyReading, &QAction::triggered, this, [this] { CopyReading(); });
    // the desktop's other copy and paste keys too, such as Shift+Insert
    actPasteValue = AddAction(QStringLiteral("&Paste Value"), QKeySequence::Paste);
    actPasteValue->setShortcuts(QKeySequence::Paste);
    connect(actPasteValue, &QAction::triggered, this, [this] { PasteValue(); });
    actEnterValue = AddAction(QStringLiteral("&Enter Value\u2026"), QKeySequence(Qt::Key_F2));
    connect(actEnterValue, &QAction::triggered, this, [this] { EnterValue(); });
    actReadMarking = AddAction(QStringLiteral("Read &SMD Marking\u2026"), QKeySequence(Qt::Key_F3));
    connect(actReadMarking, &QAction::triggered, this, [this] { EnterValue(TValueMode::Marking); });
    actFindCombination =
        AddAction(QStringLiteral("&Find Combination\u2026"), QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(actFindCombination, &QAction::triggered, this, [this] {
        CloseLists();
        FindCombination(m_form);
    });
    actFindDivider =
        AddAction(QStringLiteral("Find &Divider\u2026"), QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(actFindDivider, &QAction::triggered, this, [this] {
        CloseLists();
        FindDivider(m_form);
    });
    actPrintLabels =
        AddAction(QStringLiteral("Print &Labels\u2026"), QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(actPrintLabels, &QAction::triggered, this, [this] {
        CloseLists();
        PrintLabels(m_form);
    });
    actNextStandardValue =
        AddAction(QStringLiteral("&Next Standard Value"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    connect(actNextStandardValue, &QAction::triggered, this, [this] { StepStandardValue(1); });
    actPreviousStandardValue = AddAction(QStringLiteral("Pre&vious Standard Value"),
                                         QKeySequence(Qt::CTRL | Qt::Key_Down));
    connect(actPreviousStandardValue, &QAction::triggered, this, [this] { StepStandardValue(-1); });
    actReadOtherEnd =
        AddAction(QStringLiteral("Read from the &Other End"), QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(actReadOtherEnd, &QAction::triggered, this, [this] { ReadOtherEnd(); });
    // The menu from the keyboard: widgets turn neither key into a context
    // menu event of their own.
    actContextMenu = AddAction(QStringLiteral("Context Menu"), QKeySequence(Qt::Key_Menu));
    actContextMenu->setShortcuts(
        {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    connect(actContextMenu, &QAction::triggered, this, [this] { ShowKeyboardMenu(); });
}

QAction* TValueCommands::AddAction(const QString& text, const QKeySequence& keys)
{
    QWidget* const window = m_form.FormWidget();
    auto* const action = new QAction(text, window);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // context menus hide their keys on most desktops; these are worth learning
    action->setShortcutVisibleInContextMenu(true);
    window->addAction(action);
    return action;
}

void TValueCommands::CloseLists()
{
    for (TBandComboBox* const picker : m_form.PickersBySlot()) {
        if (picker->ListOpen())
            picker->hidePopup();
    }
}

TValueParse TValueCommands::ParseText(const QString& text, TValueMode mode) const
{
    const bool thirdBandInUse = m_form.CurrentEntry().bands.c3 != clNone;
    const std::string typed = text.toStdString();
    return mode == TValueMode::Marking ? ParseMarking(typed, DecimalSeparator(), thirdBandInUse)
                                       : ParseValue(typed, DecimalSeparator(), thirdBandInUse);
}

TValuePreview TValueCommands::PreviewValue(const QString& text, TValueMode mode) const
{
    TValuePreview preview;
    const TValueParse parse = ParseText(text, mode);
    // in value mode, what a bare number would read as a marking (F3 reads it so)
    preview.note = QString::fromStdString(parse.note.empty() || parse.readAs == TReadAs::Value
                                              ? parse.markingNote
                                              : parse.note + (parse.markingNote.empty() ? "" : " ")
                                                  + parse.markingNote);
    if (!parse.entry) {
        preview.result = QString::fromStdString(parse.error);
        return preview;
    }
    const TValueEntry& entry = *parse.entry;
    const std::string separator = DecimalSeparator();
    preview.valid = true;
    preview.result = QString::fromStdString(EntryColoursText(entry, separator));
    preview.standard = QString::fromStdString(StandardValueSentence(
        entry.bands,
        entry.tolerancePosition.value_or(m_form.CurrentEntry().tolerancePosition.value_or(-1)),
        separator));
    return preview;
}

void TValueCommands::CopyReading()
{
    CloseLists();
    const TValueEntry entry = m_form.CurrentEntry();
    const TValueBands& bands = entry.bands;
    const int tolerance = entry.tolerancePosition.value_or(-1);
    const TReading reading =
        ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4, tolerance, DecimalSeparator());
    const std::string line = CopyReadingText(
        reading, tolerance, entry.temperatureCode.value_or(clNone), DecimalSeparator());
    QGuiApplication::clipboard()->setText(QString::fromStdString(line));
}

bool TValueCommands::PasteValue()
{
    CloseLists();
    QString text = QGuiApplication::clipboard()->text();
    // a line copied from a list or a chat often brings its line break along
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (text.size() > static_cast<qsizetype>(MaxInputLength)) {
        ShowNotice(QStringLiteral("The clipboard holds no value: its text is too long."));
        return false;
    }
    const TValueParse parse = ParseText(text);
    if (!parse.entry) {
        ShowNotice(QString::fromStdString(parse.error));
        return false;
    }
    if (!m_form.SetValueEntry(*parse.entry)) {
        ShowNotice(QStringLiteral("The bands cannot show this value."));
        return false;
    }
    // how a marking or a description was read; a plain value needs no word
    if (!parse.note.empty())
        ShowNotice(QString::fromStdString(parse.note));
    else
        EndNotice();
    return true;
}

void TValueCommands::ShowNotice(const QString& reason)
{
    QLabel* const value = m_form.ValueLabel();
    QToolTip::showText(value->mapToGlobal(QPoint(0, value->height())), reason, value, QRect(),
                       NoticeTime);
    // Spoken by screen readers, after the reading where both change; the
    // value text's description carries the reason until the notice goes.
    value->setAccessibleDescription(reason);
    // (an alert, or a changed description, reaches no screen reader from
    // this Qt: a notification that shows does)
    TAnnouncer::Of(*m_form.FormWidget()).Announce(reason);
    if (m_noticeTimer == nullptr) {
        m_noticeTimer = new QTimer(this);
        m_noticeTimer->setSingleShot(true);
        connect(m_noticeTimer, &QTimer::timeout, this,
                [this] { m_form.ValueLabel()->setAccessibleDescription(m_form.ValueSentence()); });
    }
    // a later notice starts the time afresh
    m_noticeTimer->start(NoticeTime);
}

void TValueCommands::EndNotice()
{
    // a refusal must not outlive the value that replaced it
    if (m_noticeTimer == nullptr || !m_noticeTimer->isActive())
        return;
    m_noticeTimer->stop();
    QToolTip::hideText();
    m_form.ValueLabel()->setAccessibleDescription(m_form.ValueSentence());
}

void TValueCommands::EnterValue(TValueMode mode)
{
    CloseLists();
    if (m_valueDialog == nullptr) {
        m_valueDialog =
            new TValueDialog(m_form.FormWidget(), [this](const QString& text, TValueMode typedAs) {
                return PreviewValue(text, typedAs);
            });
        m_valueDialog->setWindowModality(Qt::WindowModal);
        // The window's keys need it active again. Window managers see to
        // that; on a bare X server nobody would.
        connect(m_valueDialog, &QDialog::finished, this,
                [this] { m_form.FormWidget()->activateWindow(); });
        connect(m_valueDialog, &QDialog::accepted, this, [this] {
            const TValueParse parse = ParseText(m_valueDialog->Text(), m_valueDialog->Mode());
            if (parse.entry && m_form.SetValueEntry(*parse.entry))
                EndNotice();
        });
    }
    // a marking is what is printed on the part, not the value shown here
    m_valueDialog->SetText(mode == TValueMode::Marking ? QString() : m_form.ValueLabel()->text(),
                           mode);
    m_valueDialog->open();
}

bool TValueCommands::StepStandardValue(int direction)
{
    CloseLists();
    const TValueEntry current = m_form.CurrentEntry();
    const int tolerance = current.tolerancePosition.value_or(-1);
    const std::optional<TValueBands> bands = StepSeries(current.bands, tolerance, direction);
    // what the step passed over, or why there is none
    const std::string notice =
        StepSeriesNotice(current.bands, tolerance, direction, DecimalSeparator());
    const bool stepped = bands && m_form.SetValueEntry({*bands, std::nullopt, std::nullopt});
    if (!notice.empty())
        ShowNotice(QString::fromStdString(notice));
    else if (stepped)
        EndNotice();
    return stepped;
}

bool TValueCommands::ReadOtherEnd()
{
    CloseLists();
    const std::optional<TSelection> reversed =
        ReversedSelection(SelectionOf(m_form.CurrentEntry()));
    const std::optional<TValueEntry> entry =
        reversed ? EntryOf(*reversed) : std::optional<TValueEntry>();
    if (!entry || !m_form.SetValueEntry(*entry)) {
        ShowNotice(QStringLiteral(
            "This part reads the same from the other end, or cannot be read from it."));
        return false;
    }
    EndNotice();
    return true;
}

void TValueCommands::FillOtherReadings()
{
    m_otherReadings->clear();
    const std::vector<TOtherReading> readings =
        OtherReadings(SelectionOf(m_form.CurrentEntry()), DecimalSeparator());
    // the submenu's own state, shown before it opens
    m_otherReadings->setEnabled(!readings.empty());
    m_otherReadings->setTitle(readings.empty() ? QStringLiteral("No Other Reading")
                                               : QStringLiteral("Other &Readings"));
    for (const TOtherReading& reading : readings) {
        // applied as a maker marks the value, though listed as it reads
        const std::optional<TValueEntry> entry = EntryOf(reading.selection);
        if (!entry)
            continue;
        // the entries' texts are the model's, with no mnemonic marks in them
        QAction* const action =
            m_otherReadings->addAction(QString::fromStdString(reading.menuText));
        if (reading.kind == TOtherKind::Reversed)
            action->setShortcut(actReadOtherEnd->shortcut());
        connect(action, &QAction::triggered, this, [this, applied = WithoutLeadingBlack(*entry)] {
            if (m_form.SetValueEntry(applied))
                EndNotice();
        });
    }
}

void TValueCommands::ShowContextMenu(const QPoint& globalPos)
{
    CloseLists();
    if (m_menu == nullptr) {
        m_menu = new QMenu(m_form.FormWidget());
        m_menu->setObjectName(QStringLiteral("ContextMenu"));
        m_menu->addActions({actCopyReading, actPasteValue, actEnterValue, actReadMarking,
                            actFindCombination, actFindDivider, actPrintLabels});
        m_menu->addSeparator();
        m_menu->addActions({actNextStandardValue, actPreviousStandardValue});
        m_otherReadings = m_menu->addMenu(QStringLiteral("Other &Readings"));
        m_otherReadings->setObjectName(QStringLiteral("OtherReadings"));
    }
    if (m_menu->isVisible())
        return;
    // for the part as it is now: the pickers cannot change while the menu
    // is open
    FillOtherReadings();
    m_menu->popup(globalPos);
}

void TValueCommands::ShowKeyboardMenu()
{
    ShowContextMenu(KeyboardMenuPoint());
    if (m_highlightFirst == nullptr) {
        // once the popup has taken the keyboard: the window's activation
        // that comes with it would otherwise be the last a screen reader hears
        m_highlightFirst = new QTimer(this);
        m_highlightFirst->setSingleShot(true);
        m_highlightFirst->setInterval(0);
        connect(m_highlightFirst, &QTimer::timeout, this, [this] {
            if (!m_menu->isVisible() || m_menu->activeAction() != nullptr)
                return;
            const QList<QAction*> entries = m_menu->actions();
            const auto first =
                std::find_if(entries.begin(), entries.end(), [](const QAction* entry) {
                    return entry->isEnabled() && !entry->isSeparator();
                });
            if (first != entries.end())
                m_menu->setActiveAction(*first);
        });
    }
    m_highlightFirst->start();
}

QPoint TValueCommands::KeyboardMenuPoint() const
{
    // from the keyboard: under the control that has the focus
    const QWidget* const focus = m_form.FormWidget()->focusWidget();
    const QWidget* const anchor = focus != nullptr ? focus : m_form.ValueLabel();
    return anchor->mapToGlobal(QPoint(0, anchor->height()));
}

}  // namespace veskarn
