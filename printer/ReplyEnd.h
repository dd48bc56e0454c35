#pragma once
// How a read to the end of a reply knows that the reply is over.
enum class ReplyEnd {
  // The line stayed quiet for the port library's quiet gap (ReadDataEOF): for anything that may
  // come in several lines, such as a storage listing.
  QuietGap,
  // A reply of one line is whole once it ends with its line end and no further byte follows within
  // the link's short gap (ReadDataEOL); one without its line end still waits for the quiet gap.
  LineEnd,
};
