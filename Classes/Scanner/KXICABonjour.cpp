/*
 * Runs one browse for network scanners and passes their model names to the delegate. Each service
 * the browser finds is kept in the list and resolved with this object as its delegate; a
 * successful resolve reads the model from the TXT record, and a timed-out one is repeated a
 * limited number of times.
 */
#include "Scanner/KXICABonjour.h"

#include "Scanner/KXICABonjourDelegate.h"

#include "Platform/NetService.h"
#include "Platform/NetServiceBrowser.h"

namespace {

const QString kScannerServiceType = QStringLiteral("_scanner._tcp.");
const QString kModelKey = QStringLiteral("mdl");

} // namespace

KXICABonjour::KXICABonjour() = default;

KXICABonjour::~KXICABonjour()
{
    if (m_isSearching)
        stopBonjour();
}

void KXICABonjour::startBonjour()
{
    // The mutex is not recursive, so code called while it is held must not call startBonjour() or
    // stopBonjour() on the same thread.
    QMutexLocker locker(&m_lock);
    if (!m_serviceBrowser)
        m_serviceBrowser = std::make_unique<platform::NetServiceBrowser>();
    if (!m_isSearching) {
        // Set before the search starts, so that the first services found already have a receiver.
        m_serviceBrowser->setDelegate(this);
        m_serviceBrowser->searchForServicesOfType(kScannerServiceType, QString());
        m_isSearching = true;
    }
    // Done even while a browse is running: a service with 12 time-outs counted goes back to 0.
    m_timeoutDic.clear();
}

void KXICABonjour::stopBonjour()
{
    QMutexLocker locker(&m_lock);
    if (m_serviceBrowser)
        m_serviceBrowser->stop();
    m_serviceBrowser.reset();
    m_isSearching = false;
    m_services.clear();
}

void KXICABonjour::netServiceBrowserDidFindService(platform::NetServiceBrowser *browser,
                                                   const std::shared_ptr<platform::NetService> &service,
                                                   bool moreComing)
{
    Q_UNUSED(browser);
    Q_UNUSED(moreComing);
    // The list holds a reference to the service while its resolve is pending.
    m_services.append(service);
    service->setDelegate(this);
    service->resolveWithTimeout(kResolveTimeout);
}

void KXICABonjour::netServiceBrowserDidRemoveService(platform::NetServiceBrowser *browser,
                                                     const std::shared_ptr<platform::NetService> &service,
                                                     bool moreComing)
{
    Q_UNUSED(browser);
    Q_UNUSED(moreComing);
    // Compared with isEqual() because the browser may hand over another object for the same
    // service.
    m_services.removeIf([&service](const std::shared_ptr<platform::NetService> &found) {
        return found->isEqual(*service);
    });
}

// One report per IPv4 address; a record without a model reports nothing.
void KXICABonjour::netServiceDidResolveAddress(platform::NetService *service)
{
    m_timeoutDic.remove(service->name());
    const QMap<QString, QByteArray> txt = platform::NetService::dictionaryFromTXTRecordData(service->TXTRecordData());
    const auto model = txt.constFind(kModelKey);
    if (model == txt.constEnd())
        return;
    const QString text = QString::fromUtf8(*model);
    for (const QHostAddress &address : service->addresses()) {
        // A scanner with two IPv4 addresses is reported twice with the same model, so the delegate
        // has to accept repeats.
        if (address.protocol() == QAbstractSocket::IPv4Protocol && m_delegate)
            m_delegate->findBonjourDevice(text);
    }
}

void KXICABonjour::netServiceDidNotResolve(platform::NetService *service, const QVariantMap &errorDict)
{
    const QString name = service->name();
    if (!errorDict.contains(platform::NetService::ErrorCodeKey) || name.isEmpty())
        return;
    if (errorDict.value(platform::NetService::ErrorCodeKey).toInt() != platform::NetService::TimeoutError)
        return;
    // Counts the time-out just reported: the first 12 each start another resolve, and the 13th
    // gives up and drops the count, so a later find starts from 0.
    const int timeouts = m_timeoutDic.value(name, 0) + 1;
    if (timeouts < kResolveAttempts) {
        m_timeoutDic.insert(name, timeouts);
        service->resolveWithTimeout(kResolveTimeout);
    } else {
        m_timeoutDic.remove(name);
    }
}
