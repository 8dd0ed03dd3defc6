#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QThread;

namespace platform {

// The models of the scanners SANE reaches from this machine. SANE's enumeration can block for a
// long time (backends probe their buses), so it runs on a thread of its own, the one thread
// VantoMenu starts; its result comes back to the main loop. Answers are the last finished listing.
class LocalScanners : public QObject
{
public:
    static LocalScanners &shared();
    ~LocalScanners() override;

    // Starts a listing, or marks one to follow the listing in progress.
    void refresh();
    // The model names of the last finished listing, in SANE's order; empty before the first.
    QStringList modelNames() const { return m_modelNames; }
    bool hasListed() const { return m_hasListed; }
    bool isListing() const { return m_worker != nullptr; }
    // Called on the main loop after each finished listing.
    void setListingHandler(std::function<void()> handler) { m_handler = std::move(handler); }

private:
    LocalScanners() = default;
    static QStringList listModels();
    void startWorker();
    void listed(const QStringList &names);

    QThread *m_worker = nullptr;
    bool m_again = false;
    bool m_hasListed = false;
    QStringList m_modelNames;
    std::function<void()> m_handler;
};

} // namespace platform
