#pragma once
// The page's lists that name its items apart from their groups: the write-enable boxes in their
// registration order and the keys of parameter files and model defaults in their stored order.
// Both are taken from the item rows (their listAt, fileKey and fileAt), so that an item is named
// in one place.
#include <QList>
#include <QString>

// The 65 write-enable boxes, in registration order.
const QList<const char*>& RwBoxOrder();

// A key of the page in parameter files and model defaults, with its control (one edit of an
// address) and whether that is a combo, kept as the index of its choice, or an edit, kept as its
// text.
struct TFileKey {
  QString key;
  QString control;
  bool combo = false;
};
// The keys in the order of the defaults: an address's four edits take its key with 1 to 4 appended.
const QList<TFileKey>& FileKeyOrder();
