#pragma once

// Appending a list item that lacks data: refused with validation on (thrown
// and logged as an error), appended with a warning with it off. One oracle
// for every list.

#include "RecordingLogger.h"

#include <VANTEL/Exceptions.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Appends one item to a fresh owner with the validation flag and logger
// given; returns the list's size after.
using AppendItem = std::function<int(bool validate, std::shared_ptr<RecordingLogger> logger)>;

// Appends `item` to a copy of `owner` through `append`; `size` reads the list.
template <class Owner, class Item, class Append, class Size>
AppendItem appending(const Owner& owner, const Item& item, Append append, Size size)
{
    return [=](bool validate, std::shared_ptr<RecordingLogger> logger) {
        Owner target = owner;
        target.SetLogger(logger);
        target.SetValidate(validate);
        (target.*append)(item);
        return int(size(target));
    };
}

inline void expectRefusedOrWarned(const AppendItem& append, const QString& message)
{
    auto logger = makeRecordingLogger();
    try {
        append(true, logger);
        ADD_FAILURE() << "no exception";
    } catch (const VANTEL::IncompleteDefinitionException& e) {
        EXPECT_EQ(e.GetMessage(), message);
    }
    EXPECT_EQ(logger->texts(VANTEL::ERROR), QStringList{message});

    logger->clear();
    EXPECT_EQ(append(false, logger), 1);
    EXPECT_EQ(logger->texts(VANTEL::WARNING), QStringList{message});
}
