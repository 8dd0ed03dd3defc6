/*
 * Adds construction and an empty removeButton() that subclasses can override.
 */
#include "OBLXV2/UI/KXFuncButton.h"

KXFuncButton::KXFuncButton(const QRectF &frame, QObject *parent)
    : KXNormalButton(frame, parent)
{
}

void KXFuncButton::removeButton(bool)
{
}
