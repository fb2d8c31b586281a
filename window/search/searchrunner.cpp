// SPDX-License-Identifier: MIT
#include "window/search/searchrunner.h"

#include <utility>

#include <QtConcurrent/QtConcurrentRun>

namespace veskarn {

TSearchRunner::TSearchRunner(QObject* parent)
    : QObject(parent)
    , m_watcher(new QFutureWatcher<TShow>(this))
{
    connect(m_watcher, &QFutureWatcher<TShow>::finished, this, &TSearchRunner::Finished);
}

TSearchRunner::~TSearchRunner()
{
    // a search still running holds its own tables; its answer goes nowhere
    m_watcher->disconnect(this);
}

void TSearchRunner::Ask(TSearch search)
{
    ++m_asked;
    m_waiting = std::move(search);
    if (!m_running)
        Launch();
}

void TSearchRunner::Drop()
{
    ++m_asked;
    m_waiting = nullptr;
}

void TSearchRunner::Launch()
{
    m_running = true;
    m_launched = m_asked;
    m_watcher->setFuture(QtConcurrent::run(std::exchange(m_waiting, nullptr)));
}

void TSearchRunner::Finished()
{
    m_running = false;
    if (m_launched != m_asked) {
        // a newer question came while this one ran: it is asked now, if there is one
        if (m_waiting)
            Launch();
        return;
    }
    if (const TShow show = m_watcher->result())
        show();
}

}  // namespace veskarn
