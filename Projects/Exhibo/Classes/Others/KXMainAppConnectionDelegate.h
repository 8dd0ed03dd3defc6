#pragma once

namespace exhibo {

// What a window controller waiting for the organiser's answer may be told; each is optional.
class KXMainAppConnectionDelegate
{
public:
    virtual ~KXMainAppConnectionDelegate() = default;
    virtual void successCreateImageList() {}
    virtual void failedCreateImageList() {}
    virtual void endCreateWorkList() {}
    virtual void endDelete(bool success) { (void)success; }
};

} // namespace exhibo
