/*
 * Writes JSON lines to a newly created file on a background thread, so that append does not wait
 * for the disk. append queues the text under the mutex and wakes the thread, which takes the whole
 * queue as one batch and writes it unlocked. The mutex guards the queue, both flags and the
 * failure text. Destruction lets the thread empty the queue before the file is closed.
 */
#include "journal_writer.h"

#include <QDir>
#include <QFile>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace bk {

struct JournalWriter::Impl {
    struct Line {
        std::string text;
        bool flush = false;
    };

    QFile file;
    std::mutex mutex;
    std::condition_variable wake;    // the writer: a line is queued or the journal closes
    std::condition_variable drained; // waiters: the queue is empty and nothing is being written
    std::deque<Line> queue;
    bool writing = false;
    bool closing = false;
    QString failure;
    std::thread thread;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return closing || !queue.empty(); });
            // Leaving only on an empty queue means lines queued before closing are still written.
            if (queue.empty()) break; // closing, and everything is written
            std::deque<Line> batch;
            batch.swap(queue);
            // Set before the lock is released: the queue is already empty here, and without this
            // flag waitWritten would return while the batch is still being written.
            writing = true;
            lock.unlock();
            const QString problem = write(batch);
            lock.lock();
            writing = false;
            // Only the first failure is kept; later batches are still attempted.
            if (!problem.isEmpty() && failure.isEmpty()) failure = problem;
            // Lines may have been queued during the write; then the loop goes round again and
            // waiters sleep on.
            if (queue.empty()) drained.notify_all();
        }
        drained.notify_all();
    }

    // Writes a batch; syncs when a line of it asks to be flushed. The reason of a failure, else "".
    QString write(const std::deque<Line> &batch) {
        bool sync = false;
        for (const Line &line : batch) {
            // A short write counts as a failure, and the rest of the batch is dropped.
            if (file.write(line.text.data(), qint64(line.text.size())) != qint64(line.text.size()))
                return file.errorString();
            sync = sync || line.flush;
        }
        // Hands Qt's buffer to the system. It must come before fdatasync, which cannot see data
        // still held in the process.
        if (!file.flush()) return file.errorString();
#if defined(Q_OS_UNIX)
        // One sync covers the batch: five lines with two flush requests cost one call.
        if (sync && ::fdatasync(file.handle()) != 0) return QString::fromLocal8Bit(strerror(errno));
#endif
        return {};
    }
};

JournalWriter::JournalWriter(std::unique_ptr<Impl> impl) : _d(std::move(impl)) {
    // The thread holds a plain pointer to Impl, so the destructor must join it before Impl goes.
    _d->thread = std::thread([d = _d.get()] { d->run(); });
}

std::unique_ptr<JournalWriter> JournalWriter::create(const QString &folder, const QDateTime &startedAt) {
    if (!QDir().mkpath(folder))
        throw JournalError(QStringLiteral("the folder %1 cannot be made")
                               .arg(QDir::toNativeSeparators(folder))
                               .toStdString());
    const QString stem = startedAt.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    auto impl = std::make_unique<Impl>();
    // Games started in the same second get stem, stem-2, stem-3 and so on.
    for (int n = 1; n <= 1000; ++n) {
        const QString name = n == 1 ? stem : QStringLiteral("%1-%2").arg(stem).arg(n);
        impl->file.setFileName(QDir(folder).filePath(name + QStringLiteral(".jsonl")));
        // NewOnly fails when the file exists, also when another program made it a moment ago.
        if (impl->file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return std::unique_ptr<JournalWriter>(new JournalWriter(std::move(impl)));
        // If the file exists, the name was taken and the next number is tried. If not, the fault
        // lies elsewhere and is reported at once.
        if (!impl->file.exists())
            throw JournalError(
                QStringLiteral("%1 cannot be written: %2")
                    .arg(QDir::toNativeSeparators(impl->file.fileName()), impl->file.errorString())
                    .toStdString());
    }
    throw JournalError("too many journals started in the same second");
}

JournalWriter::~JournalWriter() {
    {
        std::lock_guard lock(_d->mutex);
        _d->closing = true;
    }
    _d->wake.notify_one();
    _d->thread.join();
    _d->file.close();
}

void JournalWriter::append(const Json &line, bool flush) {
    // The indent of -1 keeps the object on one line, as the reader needs, and invalid UTF-8 is
    // replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    {
        std::lock_guard lock(_d->mutex);
        _d->queue.push_back({std::move(text), flush});
    }
    _d->wake.notify_one();
}

void JournalWriter::waitWritten() {
    std::unique_lock lock(_d->mutex);
    // This also returns after a failed write, so success has to be read from error().
    _d->drained.wait(lock, [this] { return _d->queue.empty() && !_d->writing; });
}

QString JournalWriter::path() const {
    return _d->file.fileName();
}

QString JournalWriter::error() const {
    std::lock_guard lock(_d->mutex);
    return _d->failure;
}

} // namespace bk
