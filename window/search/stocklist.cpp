// SPDX-License-Identifier: MIT
#include "window/search/stocklist.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>

#include "frontshared/decimalseparator.h"
#include "window/search/stocksettings.h"

namespace veskarn {

namespace {

// The pause after the last change to the list before it is kept.
constexpr int KeepPause = 800;

QString TooLong()
{
    return QStringLiteral("The stock list is too long: it takes at most %1 characters.")
        .arg(QLocale().toString(TStockSettings::MostListCharacters));
}

}  // namespace

TStockList& TStockList::Of(QObject* window)
{
    QObject* const owner = window != nullptr ? window : QCoreApplication::instance();
    auto* list = owner->findChild<TStockList*>(QString(), Qt::FindDirectChildrenOnly);
    if (list == nullptr)
        list = new TStockList(owner);
    return *list;
}

TStockList::TStockList(QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<TStockSettings>())
{
    const TStockLoad load = m_settings->Load();
    m_text = load.list;
    m_notice = load.notice;
    m_keepTimer = new QTimer(this);
    m_keepTimer->setSingleShot(true);
    m_keepTimer->setInterval(KeepPause);
    connect(m_keepTimer, &QTimer::timeout, this, &TStockList::KeepNow);
}

TStockList::~TStockList()
{
    KeepNow();
}

int TStockList::MostCharacters()
{
    return TStockSettings::MostListCharacters;
}

TStockListParse TStockList::Read() const
{
    if (m_text.size() > MostCharacters()) {
        TStockListParse refused;
        refused.error = TooLong().toStdString();
        return refused;
    }
    return ParseStockList(m_text.toStdString(), DecimalSeparator());
}

void TStockList::Edit(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // the list the user writes now is theirs: an old notice about the file
    // or the list as it was no longer holds
    m_notice.clear();
    m_waiting = true;
    m_keepTimer->start();
    emit changed();
}

void TStockList::KeepNow()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    m_keepTimer->stop();
    const QString refused = m_text.size() > MostCharacters() ? TooLong() : m_settings->Save(m_text);
    if (refused != m_notice) {
        m_notice = refused;
        emit changed();
    }
}

TStockField::TStockField(TStockList& list, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_list(list)
{
    setTabChangesFocus(true);
    setAccessibleName(QStringLiteral("Stock list"));
    setPlaceholderText(QStringLiteral("e.g. 10, 22, 47, 100, 220, 470, 1k, 2k2, 4k7, 10k"));
    Show();
    connect(&m_list, &TStockList::changed, this, &TStockField::Show);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        m_list.Edit(toPlainText());
        emit edited();
    });
}

void TStockField::Show()
{
    if (toPlainText() == m_list.Text())
        return;
    // another field's edit: the caret stays where it was, as near as the text allows
    const int position = textCursor().position();
    m_showing = true;
    setPlainText(m_list.Text());
    m_showing = false;
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(position, static_cast<int>(m_list.Text().size())));
    setTextCursor(cursor);
}

bool TStockField::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void TStockField::insertFromMimeData(const QMimeData* source)
{
    // The size is known before the text is laid out or read as a list: a
    // megabyte pasted by mistake is refused at once, not after seconds.
    const QString text = source->text();
    const qsizetype replaced = textCursor().selectedText().size();
    if (toPlainText().size() - replaced + text.size() > TStockList::MostCharacters()) {
        emit refused(TooLong());
        return;
    }
    insertPlainText(text);
}

void TStockField::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty() && event->text().front().isPrint()
        && textCursor().selectedText().isEmpty()
        && toPlainText().size() >= TStockList::MostCharacters()) {
        emit refused(TooLong());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace veskarn
