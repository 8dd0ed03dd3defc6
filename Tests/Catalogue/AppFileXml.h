/*
 * Builds application-file XML by plain string concatenation, from the inside out: state lists go
 * into state and display elements, those into functions, and functions into a whole document. Each
 * builder returns a finished fragment that the next one inserts unchanged. Nothing is escaped, so
 * a raw & or < inside an id, label or key makes the document malformed.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Small builders of application-file XML for the tests.
namespace AppFileXml {

inline QByteArray keys(const QList<QByteArray> &states)
{
    QByteArray xml = "<key_set>";
    for (const QByteArray &state : states)
        xml += "<key state=\"" + state + "\"/>";
    return xml + "</key_set>";
}

// A state_inf element; inner holds exec, parameter, select_dev and shortcut_icon as needed.
inline QByteArray stateInf(const QList<QByteArray> &states, const QByteArray &icon, const QByteArray &inner = {},
                           const QByteArray &canShortcut = {})
{
    QByteArray xml = "<state_inf";
    // A null canShortcut, the default, leaves the attribute out, while an empty but non-null one
    // still writes can_shortcut="". The icon below follows the same null rule, so a test can
    // produce either a missing element or an empty one.
    if (!canShortcut.isNull())
        xml += " can_shortcut=\"" + canShortcut + "\"";
    xml += ">" + keys(states);
    if (!icon.isNull())
        xml += "<icon>" + icon + "</icon>";
    return xml + inner + "</state_inf>";
}

inline QByteArray strings(const QByteArray &lang, const QByteArray &label, const QByteArray &inner = {})
{
    return "<string lang=\"" + lang + "\"><label>" + label + "</label><tooltip>" + label + " tip</tooltip>" + inner + "</string>";
}

inline QByteArray display(const QList<QByteArray> &states, const QByteArray &stringElements)
{
    return "<display>" + keys(states) + "<string_set>" + stringElements + "</string_set></display>";
}

inline QByteArray func(const QByteArray &id, const QByteArray &stateInfs, const QByteArray &displays)
{
    return "<func id=\"" + id + "\"><state_inf_set>" + stateInfs + "</state_inf_set><display_set>" + displays
           + "</display_set></func>";
}

// A function with one state_inf and one display for the states, icon "a.png".
inline QByteArray simpleFunc(const QByteArray &id, const QList<QByteArray> &states, const QByteArray &inner = {},
                             const QByteArray &canShortcut = {})
{
    // Both halves get the same states, so each state with a state_inf also has a display. With id
    // "7" the label is "Func 7" and the tooltip "Func 7 tip".
    return func(id, stateInf(states, "a.png", inner, canShortcut), display(states, strings("EN", "Func " + id)));
}

inline QByteArray ref(int id, const QList<std::pair<int, QString>> &entries)
{
    QByteArray xml = "<ref id=\"" + QByteArray::number(id) + "\"><location>/Applications</location><entry_set>";
    // An empty list still yields an entry_set element, just without entries.
    for (const auto &[entryID, key] : entries)
        xml += "<entry id=\"" + QByteArray::number(entryID) + "\">" + key.toUtf8() + "</entry>";
    return xml + "</entry_set></ref>";
}

// inner becomes direct children of app_inf, placed between func_type and func_set.
inline QByteArray app(const QString &appID, int funcType, const QByteArray &funcs, const QByteArray &inner = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<app_inf><revision>2</revision><app_id>" + appID.toUtf8()
           + "</app_id><name>App " + appID.toUtf8() + "</name><func_type>" + QByteArray::number(funcType)
           + "</func_type>" + inner + "<func_set>" + funcs + "</func_set></app_inf>";
}

inline QByteArray checkMod(const QByteArray &attributes, const QByteArray &inner)
{
    return "<checkmod_inf " + attributes + ">" + inner + "</checkmod_inf>";
}

} // namespace AppFileXml
