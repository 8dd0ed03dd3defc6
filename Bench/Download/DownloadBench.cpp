/*
 * Times a download through MVURLDownload and through a spawned curl, both fetching the same number
 * of bytes from a LoopbackServer inside this process. main publishes the server in g_server before
 * the benchmarks run, and urlFor takes the port from there. Each iteration runs the framework in a
 * local event loop that QuitDelegate ends, then curl, and reports only the framework's seconds as
 * its time. The memory figures differ in kind: growth of this process for the framework, the whole
 * child process for curl.
 */
#include "Bench/Download/LoopbackServer.h"

#include "MRZMVURLDownload/MVURLDownload.h"
#include "MRZMVURLDownload/MVURLDownloadDelegate.h"
#include "MRZMVURLDownload/MVURLDownloadRequest.h"

#include "Platform/Error.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Has to be set before urlFor is called, which uses it unchecked.
LoopbackServer *g_server = nullptr;

QString urlFor(qint64 size)
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(g_server->port()).arg(size);
}

// Resident set of this process in KiB ("VmRSS" or "VmHWM" of /proc/self/status).
long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The field is passed with its colon, and the one character after it is skipped as well.
        // The rest is trimmed and cut at the space before the unit, so "1234 kB" gives 1234.
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts a new peak: the high-water mark drops to the current resident set.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Both outcomes end the loop; without either one frameworkDownload would wait forever. The using
// line keeps the base class's other downloads overloads visible, which the override would hide.
class QuitDelegate : public QObject, public MVURLDownloadDelegate
{
public:
    using MVURLDownloadDelegate::downloads;
    explicit QuitDelegate(QEventLoop *loop) : m_loop(loop) {}
    void downloadsDidAllFinish(MVURLDownload *) override { m_loop->quit(); }
    void downloads(MVURLDownload *, const platform::Error &error) override
    {
        failed = error.code();
        m_loop->quit();
    }
    int failed = 0;

private:
    QEventLoop *m_loop;
};

// One download through the framework; seconds, or a negative value on failure.
double frameworkDownload(const QString &folder, qint64 size)
{
    QEventLoop loop;
    QuitDelegate delegate(&loop);
    const auto request = MVURLDownloadRequest::initWithURL(QUrl(urlFor(size)), folder, QStringLiteral("ours"));
    auto queue = MVURLDownload::initWithRequests({request}, &delegate);
    const auto start = std::chrono::steady_clock::now();
    queue->start();
    // Our reference goes as soon as the download has started, so from here on the running download
    // does not depend on this function to keep it alive.
    queue.reset();
    loop.exec();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Delivers events still queued when the loop ended, while the delegate and the loop exist. It
    // comes after the clock is read, so it costs no measured time.
    QCoreApplication::processEvents();
    return delegate.failed ? -1 : elapsed.count();
}

// One "curl -o" of the same URL; seconds and curl's peak resident set in KiB.
double curlDownload(const QString &folder, qint64 size, long *peakKiB)
{
    static const QByteArray curl = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("curl")));
    const QByteArray out = QFile::encodeName(folder + QStringLiteral("/curl"));
    const QByteArray url = urlFor(size).toLatin1();
    // These pointers lead into the byte arrays above, which have to live until the child is
    // spawned.
    char *argv[] = {const_cast<char *>(curl.constData()), const_cast<char *>("-s"),
                    const_cast<char *>("-o"), const_cast<char *>(out.constData()),
                    const_cast<char *>(url.constData()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (curl.isEmpty() || posix_spawn(&pid, curl.constData(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would combine all children. The
    // time includes starting the process.
    wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    *peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed.count() : -1;
}

// Time is the framework's; the counters put it beside curl's on the same server in the same run.
void BM_DownloadAgainstCurl(benchmark::State &state)
{
    const qint64 size = state.range(0) << 20;
    QTemporaryDir folder;
    double ours = 0;
    double theirs = 0;
    long ourPeakKiB = 0;
    long curlPeakKiB = 0;
    for (auto _ : state) {
        const long baseline = statusKiB("VmRSS:");
        resetPeak();
        const double seconds = frameworkDownload(folder.path(), size);
        // The server runs in this process, so its memory counts towards the growth too.
        ourPeakKiB = std::max(ourPeakKiB, statusKiB("VmHWM:") - baseline);
        long peak = 0;
        const double curlSeconds = curlDownload(folder.path(), size, &peak);
        curlPeakKiB = std::max(curlPeakKiB, peak);
        // The size check catches a download that reported success but left a short file.
        if (seconds < 0 || curlSeconds < 0 || QFileInfo(folder.path() + "/ours").size() != size) {
            state.SkipWithError("a download failed");
            return;
        }
        state.SetIterationTime(seconds);
        ours += seconds;
        theirs += curlSeconds;
        // Removed so that the next iteration does not find existing files.
        QFile::remove(folder.path() + "/ours");
        QFile::remove(folder.path() + "/curl");
    }
    // Both sides moved the same bytes, so the ratio of times is the ratio of speeds. Five runs of
    // 64 MiB are 320 MiB; in 2 s that is 160 MiB/s.
    const double mib = double(size) / (1 << 20) * double(state.iterations());
    state.SetBytesProcessed(int64_t(size) * int64_t(state.iterations()));
    state.counters["ours_MiB_per_s"] = mib / ours;
    state.counters["curl_MiB_per_s"] = mib / theirs;
    state.counters["throughput_vs_curl"] = theirs / ours;
    state.counters["peak_rss_growth_MiB"] = double(ourPeakKiB) / 1024;
    state.counters["curl_peak_rss_MiB"] = double(curlPeakKiB) / 1024;
}

BENCHMARK(BM_DownloadAgainstCurl)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LoopbackServer server;
    g_server = &server;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_server = nullptr;
    return 0;
}
