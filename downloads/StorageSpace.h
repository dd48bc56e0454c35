#pragma once
// The printer's used and free storage as the storage pages (fonts, files, firmware) caption it. Each
// page gives its caption label once; every answer then captions all of them, so that a page entered
// while a run holds the printer (and asks nothing) shows the last answer, whoever asked for it.
class QLabel;

// The label shows every answer from now on, for as long as it lives.
void ShowStorageOn(QLabel* label);

// With the port open: the download services' storage query; on an answer gFreeCapacity holds the
// free bytes and every label above shows the caption (or is hidden, where the edition hides these
// captions). False when the query is not available; nothing is shown or changed then.
// boxed, when given: set when a false answer has shown its own box (the caller shows none).
bool AskStorageSpace(bool* boxed = nullptr);
