#pragma once

#include <QVariantMap>

namespace platform {

class NetService;

// Told how a resolve of a NetService ended. Both calls may restart the resolve or release the
// service.
class NetServiceDelegate
{
public:
    virtual ~NetServiceDelegate() = default;
    virtual void netServiceDidResolveAddress(NetService *service) = 0;
    // errorDict holds NetService::ErrorCodeKey with one of NetService's error codes.
    virtual void netServiceDidNotResolve(NetService *service, const QVariantMap &errorDict) = 0;
};

} // namespace platform
