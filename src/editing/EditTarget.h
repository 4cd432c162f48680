#pragma once

// Where an edit's path leads, followed through the document's tree and its
// markup at once.

#include "XmlMarkup.h"

#include <orvex/Paths.h>
#include <orvex/Reflection.h>
#include <runtime/Descriptors.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvex::editing {

// Read follows a path through what the tree holds, for get.
enum class EditKind { Set, Append, Unset, Remove, Read };

struct EditTarget
{
    Element* element = nullptr; // holds the field, in the tree being changed
    int field = -1;
    int item = -1;   // the list item the path names; the list's size for a new one
    int markup = -1; // the element's markup; -1 while it is still to be inserted
    // Where insertion goes while the text lacks the element: the deepest
    // markup on the way, its class, and the elements to insert below it.
    int anchor = -1;
    const ClassInfo* anchorClass = nullptr;
    QStringList missing;
    QVector<Element*> missingElements; // the elements `missing` names, in the tree being changed
    // Append: the path step whose list got the new item, and the item's index from 1.
    int appendedStep = -1;
    int appendedIndex = 0;
    bool absent = false;         // unset of something the document does not hold
    bool needsItemIndex = false; // the path stops at a list of elements without an item index
    QString walked;              // the path as followed, for messages
    // The choice elements on the way and the branch the path takes in each:
    // a set switches them to that branch.
    struct ChoiceStep
    {
        Element* element;
        int markup;
        int branch;
    };
    QVector<ChoiceStep> choices;
};

// Set and append create in the tree what the path names and the document
// lacks; unset, remove and read only follow what is there. Returns false with
// `error` for a path that names no field or no existing item.
bool resolveTarget(Element& root, const XmlMarkup& markup, const QVector<PathStep>& path, EditKind kind,
                   EditTarget* target, QString* error);

} // namespace orvex::editing
