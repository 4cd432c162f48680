#pragma once

// Small edits of a document's bytes, the way a person edits a file by hand,
// for the tests that run orvexcfg on edited copies of the example.

#include <QByteArray>

// `data` with the n-th (from 1) occurrence of `from` replaced by `to`; empty
// when there is no such occurrence, so that a stale edit fails loudly.
inline QByteArray replaced(QByteArray data, const QByteArray& from, const QByteArray& to, int n = 1)
{
    int at = -1;
    for (int i = 0; i < n; ++i) {
        at = data.indexOf(from, at + 1);
        if (at < 0)
            return QByteArray();
    }
    return data.replace(at, from.size(), to);
}

// The 1-based line of the n-th (from 1) occurrence of `text` in `data`, or 0.
inline int lineOf(const QByteArray& data, const QByteArray& text, int n = 1)
{
    int at = -1;
    for (int i = 0; i < n; ++i) {
        at = data.indexOf(text, at + 1);
        if (at < 0)
            return 0;
    }
    return data.left(at).count('\n') + 1;
}
