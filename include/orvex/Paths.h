#pragma once

// Paths into a document: element names separated by '/', list items by index
// from 1 ("LocateClient[2]"), attributes by "@name"
// ("Applications/Locate/LocateClient[2]/ListenPort",
// "addons/CCOConfig/System/SubSystem[1]/@name"). The root element's name may
// be given or left out. One syntax and one way of following it, for the
// document editor and the tool alike.

#include <orvex/Export.h>
#include <orvex/Walk.h>

#include <QString>
#include <QVector>

#include <functional>

namespace orvex {

struct PathStep
{
    QString name;
    int index = 0; // from 1; 0 when the step gives none
    bool attribute = false;
};

// The steps of `text`; false, with `error`, for text that is no path.
ORVEX_EXPORT bool parsePath(const QString& text, QVector<PathStep>* path, QString* error);
ORVEX_EXPORT QString joinPath(const QString& parent, const QString& step);
// The step of item `index` (from 1) of the list that `step` names: "LocateClient[2]".
ORVEX_EXPORT QString itemStep(const QString& step, int index);
// The step that names `field` in its element: its XML name, "@name" for an attribute.
ORVEX_EXPORT QString fieldStep(const FieldInfo& field);
// The path of the element at `position` ("" for the root).
ORVEX_EXPORT QString pathOf(const TreePosition& position);
// Calls visit(element, path) for every element of the tree that the walk enters.
ORVEX_EXPORT void forEachElementWithPath(const Element& root, WalkChildren which,
                                         const std::function<void(const Element&, const QString&)>& visit);

// What a path names in a tree: an element (field < 0), one of its fields, or
// one item of a string list (item >= 0; -1 for the whole list).
struct PathTarget
{
    Element* element = nullptr;
    int field = -1;
    int item = -1;
};

// Follows `path` through what `root` holds, creating nothing; false, with
// `error`, for a path that names nothing there. A list of elements needs an
// item index; a string list without one is the whole list.
ORVEX_EXPORT bool findPath(Element& root, const QString& path, PathTarget* target, QString* error);

} // namespace orvex
