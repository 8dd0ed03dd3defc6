#include "Platform/LocalScanners.h"

#include <sane/sane.h>

#include <QThread>

namespace platform {

LocalScanners &LocalScanners::shared()
{
    static LocalScanners scanners;
    return scanners;
}

// A listing still running at exit is waited for: SANE must not be torn down under it.
LocalScanners::~LocalScanners()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void LocalScanners::refresh()
{
    if (m_worker)
        m_again = true;
    else
        startWorker();
}

// On the worker thread: SANE is set up and torn down around each listing, so that scanners
// attached since the last one are seen.
QStringList LocalScanners::listModels()
{
    QStringList names;
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return names;
    const SANE_Device **devices = nullptr;
    if (sane_get_devices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices) {
        for (const SANE_Device **device = devices; *device; ++device) {
            if ((*device)->model && *(*device)->model)
                names.append(QString::fromUtf8((*device)->model));
        }
    }
    sane_exit();
    return names;
}

void LocalScanners::startWorker()
{
    m_again = false;
    m_worker = QThread::create([this] {
        const QStringList names = listModels();
        QMetaObject::invokeMethod(this, [this, names] { listed(names); }, Qt::QueuedConnection);
    });
    m_worker->start();
}

void LocalScanners::listed(const QStringList &names)
{
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    m_modelNames = names;
    m_hasListed = true;
    if (m_again)
        startWorker();
    if (m_handler)
        m_handler();
}

} // namespace platform
