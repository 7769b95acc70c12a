#pragma once
// A FIFO made for a test under a given name. Reading code that waited on it would hang the
// test, so a watchdog opens and closes its writing end again and again once a time limit has
// passed: a reader stuck in open() or read() is let go (it sees the end of the file) and the test
// fails on its time check instead of hanging.
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melvork::test {

class WatchedFifo
{
public:
    explicit WatchedFifo(const QString &path, std::chrono::milliseconds limit = std::chrono::seconds(10))
        : path_(QFile::encodeName(path))
    {
        made_ = mkfifo(path_.constData(), 0600) == 0;
        if (!made_)
            return;
        watchdog_ = std::thread([this, limit] {
            std::unique_lock lock(mutex_);
            if (ended_.wait_for(lock, limit, [this] { return done_; }))
                return;
            while (!ended_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; })) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~WatchedFifo()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        if (watchdog_.joinable())
            watchdog_.join();
        if (made_)
            ::unlink(path_.constData());
    }
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool made() const { return made_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watchdog_;
};

} // namespace melvork::test
