/*
 * Keeps one replaceable callback in a function-local static, created on first use; an empty
 * callback is skipped.
 */
#include "Region/KXNewsClearHook.h"

namespace {

KXNewsClearHook::Handler &installedHandler()
{
    static KXNewsClearHook::Handler handler;
    return handler;
}

} // namespace

void KXNewsClearHook::setHandler(Handler handler)
{
    installedHandler() = std::move(handler);
}

void KXNewsClearHook::clear()
{
    if (installedHandler())
        installedHandler()();
}
