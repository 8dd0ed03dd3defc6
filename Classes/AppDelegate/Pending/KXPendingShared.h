#pragma once

// The shared instance of an owner whose real class arrives later: the installed implementation,
// else a do-nothing default. Tests and the owning feature install theirs with setShared().
template <typename T>
class KXPendingShared
{
public:
    static T *shared() { return s_installed ? s_installed : &fallback(); }
    // Not owned; null restores the default.
    static void setShared(T *implementation) { s_installed = implementation; }

private:
    static T &fallback()
    {
        static T instance;
        return instance;
    }
    inline static T *s_installed = nullptr;
};
