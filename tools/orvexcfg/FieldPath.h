#pragma once

// Paths into a document: element names separated by '/', list items by index
// from 1 ("LocateClient[2]"), attributes by "@name". The root element's name
// may be given or left out.

#include <orvex/Reflection.h>
#include <orvex/Walk.h>

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>

namespace orvexcfg {

QString joinPath(const QString& parent, const QString& name);

struct PathStep
{
    QString name;
    int index = 0; // from 1; 0 when the step gives none
    bool attribute = false;
};

QVector<PathStep> parsePath(const QString& text);

// Where a path leads: an element (field < 0), one field of an element, or one
// item of a string list (item >= 0).
struct Target
{
    orvex::reflect::ElementBase* element = nullptr;
    int field = -1;
    int item = -1;
};

// Follows `path` from the root. With `create`, missing child elements are
// created and an index one past the end of a list appends an item; without
// it, a path through something absent raises UsageError.
Target resolve(orvex::reflect::ElementBase& root, const QVector<PathStep>& path, bool create);

// The path of an element at `position` ("" for the root).
QString pathOf(const orvex::TreePosition& position);

// Calls `visit` for every element of the tree that the walk enters, with its
// path.
void forEachElementWithPath(const orvex::reflect::ElementBase& root, orvex::WalkChildren which,
                            const std::function<void(const orvex::reflect::ElementBase&, const QString&)>& visit);

} // namespace orvexcfg
