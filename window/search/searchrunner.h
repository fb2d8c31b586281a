// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include <QFutureWatcher>
#include <QObject>

namespace veskarn {

// Runs one search at a time off the GUI thread, for the latest question
// only. A question asked while a search runs waits for it and replaces any
// other waiting one; the answers of a superseded question are dropped
// unseen. A search hands back what shows its answers, which runs on the GUI
// thread.
class TSearchRunner : public QObject {
    Q_OBJECT

public:
    using TShow = std::function<void()>;
    using TSearch = std::function<TShow()>;

    explicit TSearchRunner(QObject* parent);
    ~TSearchRunner() override;

    // Asks a new question: search runs on a worker, and what it returns runs
    // here once it is done and still the latest.
    void Ask(TSearch search);
    // Whatever is on its way is no longer wanted.
    void Drop();
    // Whether a search runs or waits to.
    bool Busy() const { return m_running; }

private:
    void Launch();
    void Finished();

    QFutureWatcher<TShow>* m_watcher = nullptr;
    TSearch m_waiting;
    std::uint64_t m_asked = 0;
    std::uint64_t m_launched = 0;
    bool m_running = false;
};

}  // namespace veskarn
