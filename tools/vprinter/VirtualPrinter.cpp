/*
 * Runs a simulated printer on one thread that polls a TCP listener, pseudo-terminal lines and
 * their clients. Bytes read go through pump, which gives them either to the component expecting
 * binary data on that link or to the frame parser. Parsed commands go to handle, which asks the
 * components in turn, applies the fault in force and queues the reply with a due time for writeDue
 * to send. One mutex guards the state and is released only while the thread polls. Public calls
 * that change connections or behaviour are mostly queued as tasks for that thread, and a condition
 * variable wakes the callers waiting for results.
 */
#include "vprinter/VirtualPrinter.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "vprinter/AutoTemplates.h"

namespace vprinter {

namespace {

using Clock = std::chrono::steady_clock;

// Reads errno at the moment of the call, so no cleanup may come before it. Callers that must close
// something first save errno and throw by themselves.
[[noreturn]] void throwErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// The termios speeds are codes, not rates, hence the table. A rate outside it throws, and
// listenPty calls this for that check alone.
speed_t speedOf(int baud) {
  switch (baud) {
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    default:
      throw std::invalid_argument("unsupported baud rate " + std::to_string(baud));
  }
}

// The way back from speedOf. An unlisted speed gives 0, which matches no listening rate, so read
// treats it as a wrongly set line.
int baudOf(speed_t s) {
  switch (s) {
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    case B38400:
      return 38400;
    case B57600:
      return 57600;
    case B115200:
      return 115200;
    case B230400:
      return 230400;
    default:
      return 0;
  }
}

// The bytes after these commands are binary: a download's block or packets, or a firmware image.
bool binaryFollowsAny(const Command& cmd) {
  // The same test stops the parser and tells pump to take back the bytes the parser still holds. A
  // component with a new binary command must be added here, or its data would be parsed as
  // commands.
  return Downloads::binaryFollows(cmd) || Firmware::binaryFollows(cmd) || ScreenFiles::binaryFollows(cmd) ||
         Certificates::binaryFollows(cmd) || FontLibrary::binaryFollows(cmd);
}

// A listening socket on 127.0.0.1 (port 0: any free one); the port taken comes back in actual.
int openListener(uint16_t port, uint16_t& actual) {
  // Non-blocking, so that accepting after the client has already gone returns at once instead of
  // holding up the printer's thread.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throwErrno("socket");
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // After bind, getsockname overwrites addr with the real address, which is how port 0 turns into
  // the number the system picked.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // Saved first because close may overwrite errno.
    const int e = errno;
    ::close(fd);
    throw std::system_error(e, std::generic_category(), "listen on 127.0.0.1:" + std::to_string(port));
  }
  actual = ntohs(addr.sin_port);
  return fd;
}

// The bytes depend only on their position, so every run gives the same ones: 0xA5, then 0xA5 ^ 37
// = 0x80, then 0xA5 ^ 74 = 0xEF.
std::string noise(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += static_cast<char>(0xA5 ^ (i * 37));
  return out;
}

}  // namespace

// Connections are added and closed on the printer's thread, or closed by the destructor after that
// thread has ended. They are never removed from conns, so pointers to them stay valid while the
// lock is released.
struct VirtualPrinter::Impl {
  struct Chunk {
    Clock::time_point due;
    std::string bytes;
    Clock::time_point unheld;  // when it would leave without the hold
  };
  // Stays in conns after it closes, with both descriptors at -1, so that its traffic can still be
  // read by id.
  struct Conn {
    int id = 0;
    int fd = -1;
    int ptySlave = -1;  // held open so the line stays up while no client has it open
    bool pty = false;
    bool open = true;
    uint16_t peerPort = 0;
    FrameParser parser;
    // The components are shared by all connections; these hold how far each one has got on this
    // link.
    DownloadLink dl;
    LabelLink labels;
    FirmwareLink fw;
    ScreenLink screen;
    CertLink cert;
    FontLibLink fontLib;
    bool hangUpWhenSent = false;  // the restart after an installed image
    Fault fault;
    // Commands a Drop fault has matched so far; applyFault starts the count again.
    int faultHits = 0;
    Clock::time_point stalledUntil{};  // a stalled printer reads nothing until then
    // Due times never decrease from front to back, so the poll timeout and writeDue need to look
    // at the front chunk only.
    std::deque<Chunk> out;
    Clock::time_point lastInput;
    std::string received, sent;
  };

  // Members are initialised in the order of their declaration, so store must stay declared above
  // firmware and screens, which are handed it here.
  explicit Impl(const Profile& p)
      : profile(p),
        store(paramDefs(p), p.ipFirstOctetFirst),
        downloads(packetSizeForModel(p.model)),
        firmware(store),
        autoformConfirms(p.autoformConfirms),
        screens(packetSizeForModel(p.model), &store) {}

  Profile profile;
  ParamStore store;
  Downloads downloads;
  Files files;
  Firmware firmware;
  PrinterActions actions;
  bool autoformConfirms = false;
  TextDump textDump;
  ScreenFiles screens;
  Certificates certificates;
  PrinterFeatures features;
  FontLibrary fontLib;
  // How long a restart lasts; a negative value keeps the printer down until endRestart.
  int restartDownMs = -1;
  int restartCount = 0;
  bool down = false;
  Clock::time_point upAt = Clock::time_point::max();

  mutable std::mutex m;
  mutable std::condition_variable cv;
  int wakeFd = -1;
  int listenFd = -1;
  // Kept through a restart so that the listener comes back on the same port; 0 means TCP was never
  // opened.
  uint16_t port = 0;
  int ptyBaud = 115200;  // 0: a USB printer node, which has no line speed
  std::string ptyDevice, ptyLink;
  std::vector<std::unique_ptr<Conn>> conns;
  int nextId = 1;
  // Also given to connections that open later.
  Fault allFault;
  std::string receivedAll, sentAll;
  std::vector<Command> cmds;
  Ms frameTimeout{500};
  Ms holdFor{0};  // holdAnswers: how long each answer is held back; 0: not held
  std::function<void(const Command&)> log;
  std::deque<std::function<void()>> tasks;
  // Tasks run in the order they were posted, so a caller whose task was number 7 knows it has run
  // once tasksDone reaches 7.
  uint64_t tasksPosted = 0, tasksDone = 0;
  bool stop = false;
  std::thread thread;

  // The eventfd keeps its count until it is read, so a wake sent just before the thread enters
  // poll is not lost.
  void wake() {
    const uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd, &one, sizeof one);
  }

  // Runs fn on the printer's thread under the lock and returns when it has run, so that a test's
  // next step sees its effect (a reset connection, a fault in force).
  void runInThread(std::unique_lock<std::mutex>& lk, std::function<void()> fn) {
    // The printer's thread would wait here for a task that only it can run, so it runs fn
    // directly.
    if (std::this_thread::get_id() == thread.get_id()) {
      fn();
      return;
    }
    tasks.push_back(std::move(fn));
    const uint64_t mine = ++tasksPosted;
    wake();
    // The wait releases the lock, which lets the printer's thread take the task. It also ends when
    // the printer stops, and then fn may not have run.
    cv.wait(lk, [&] { return tasksDone >= mine || stop; });
  }

  // Finds closed connections too, so callers that act on the line must check open. An unknown id
  // gives null.
  Conn* find(int id) {
    for (auto& c : conns)
      if (c->id == id) return c.get();
    return nullptr;
  }

  // The log runs with the lock held and must not call the printer's locking methods, since the
  // mutex is not recursive. The notification is for waitForCommands.
  void record(Command cmd) {
    if (log) log(cmd);
    cmds.push_back(std::move(cmd));
    cv.notify_all();
  }

  void openPtyLine() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) throwErrno("posix_openpt");
    char name[128];
    // The slave side can be opened only after grantpt and unlockpt have succeeded on the master.
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
      const int e = errno;
      ::close(master);
      throw std::system_error(e, std::generic_category(), "pseudo-terminal set-up");
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    // The line keeps the terminal's default settings (cooked, 38400): the client must set raw mode
    // and the speed, as it must on a real serial port.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) {
      const int e = errno;
      ::close(master);
      throw std::system_error(e, std::generic_category(), "open pseudo-terminal");
    }
    if (ptyBaud == 0) {
      // A USB printer node passes bytes as they are and takes no line settings, so the printer
      // side makes the line raw itself: its clients set nothing.
      termios t{};
      ::tcgetattr(slave, &t);
      ::cfmakeraw(&t);
      ::tcsetattr(slave, TCSANOW, &t);
    }
    auto c = std::make_unique<Conn>();
    c->parser.setStopAfter(&binaryFollowsAny);
    c->id = nextId++;
    c->fd = master;
    c->ptySlave = slave;
    c->pty = true;
    // Copied instead of going through applyFault, so a Stall fault starts no stall period on a
    // fresh line.
    c->fault = allFault;
    c->lastInput = Clock::now();
    ptyDevice = name;
    conns.push_back(std::move(c));
    if (!ptyLink.empty()) {
      // The link is made under a temporary name and renamed over the old one, so the path never
      // disappears for a client opening it. A leftover temporary is removed first, because symlink
      // fails on an existing name.
      const std::string tmp = ptyLink + ".new";
      ::unlink(tmp.c_str());
      if (::symlink(name, tmp.c_str()) != 0 || ::rename(tmp.c_str(), ptyLink.c_str()) != 0)
        throwErrno("pseudo-terminal link");
    }
    cv.notify_all();
  }

  // Ends a connection: a TCP reset (refuse) or close (drop); the pty line hangs up and a fresh
  // line takes its place, so the printer stays reachable through the link path.
  void hangUp(Conn& c, bool reset) {
    // A second call does nothing, so callers may hang up a connection that a command has already
    // closed, and nobody is told of the close twice.
    if (!c.open) return;
    downloads.linkClosed(c.dl);
    firmware.linkClosed(c.fw);
    textDump.linkClosed(c.id);
    screens.linkClosed(c.screen);
    certificates.linkClosed(c.cert);
    fontLib.linkClosed(c.fontLib);
    c.hangUpWhenSent = false;
    if (c.pty) {
      ::close(c.fd);
      ::close(c.ptySlave);
    } else {
      if (reset) {
        // Lingering for zero seconds makes close send a reset and discard unsent data, where a
        // plain close would end the stream in order.
        const linger l{1, 0};
        ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      }
      ::close(c.fd);
    }
    // The system may soon reuse the descriptor number; with -1 here, an event polled for the old
    // descriptor no longer matches this connection.
    c.fd = c.ptySlave = -1;
    c.open = false;
    c.out.clear();
    cv.notify_all();
    // The fresh line is appended to conns, so code that may hang up while walking conns goes by
    // index. While stopping no line is opened, or the destructor would never finish with them.
    if (c.pty && !stop) {
      try {
        openPtyLine();
      } catch (const std::exception& e) {
        // Reported but not thrown, so the caller can go on with its other connections.
        std::fprintf(stderr, "vprinter: the serial line stays down: %s\n", e.what());
      }
    }
  }

  void applyFault(Conn& c, const Fault& f) {
    c.fault = f;
    c.faultHits = 0;
    // Any fault but Stall ends a stall in progress. A negative duration means 6000 ms, so a client
    // can write for six seconds before anything is read.
    c.stalledUntil = f.kind == Fault::Kind::Stall ? Clock::now() + Ms(f.ms < 0 ? 6000 : f.ms) : Clock::time_point{};
    // A pty line takes the refusal when bytes arrive; a fresh line must not hang up at once.
    if (f.kind == Fault::Kind::RefuseWrite && !c.pty) hangUp(c, true);
  }

  void accept() {
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    const int fd =
        ::accept4(listenFd, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // The client may have given up between poll and here; the next round simply polls again.
    if (fd < 0) return;
    const int one = 1;
    // Pieces with gaps must leave as separate segments.
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto c = std::make_unique<Conn>();
    c->parser.setStopAfter(&binaryFollowsAny);
    c->id = nextId++;
    c->fd = fd;
    c->peerPort = ntohs(peer.sin_port);
    c->lastInput = Clock::now();
    // The pointer is moved into conns on the next line, but the Conn itself stays where it is, so
    // this reference remains good.
    Conn& ref = *c;
    conns.push_back(std::move(c));
    // Comes after the connection is listed, because a RefuseWrite fault resets it right here and
    // it must still count as a connection that was made.
    applyFault(ref, allFault);
    cv.notify_all();
  }

  // Queues bytes behind all that the connection still has to send. A chunk due in 50 ms behind one
  // due in 200 ms also leaves at 200, so replies never overtake each other. Empty bytes are
  // dropped.
  void schedule(Conn& c, std::string bytes, Clock::time_point due) {
    if (bytes.empty()) return;
    // Tracks the same ordering as if nothing were held. With a hold of 500 ms, replies due at 0
    // and 30 both get 500 as due but keep 0 and 30 here for releaseHeld.
    Clock::time_point unheld = due;
    if (!c.out.empty() && c.out.back().unheld > unheld) unheld = c.out.back().unheld;
    if (holdFor.count() > 0) due = std::max(due, Clock::now() + holdFor);
    if (!c.out.empty() && c.out.back().due > due) due = c.out.back().due;
    c.out.push_back({due, std::move(bytes), unheld});
  }

  // Later answers are no longer held, and the queued ones return to their own times. Those times
  // are in order too, so the queue stays sorted.
  void releaseHeld() {
    holdFor = Ms(0);
    for (auto& c : conns)
      for (Chunk& chunk : c->out) chunk.due = chunk.unheld;
  }

  // All delays count from one moment, so replies with 30 and 60 ms leave 30 ms apart.
  void scheduleScreen(Conn& c, ScreenStep& step) {
    const auto now = Clock::now();
    for (auto& r : step.replies) schedule(c, std::move(r.bytes), now + Ms(r.delayMs));
  }

  // Bytes outside the V1 frames: label-language commands and their binary parts.
  static bool isLabelBytes(const Command& cmd) {
    // The two error texts must match the parser's wording exactly. Frames that are invalid for
    // another reason go on through the normal chain.
    return !cmd.raw.empty() && (cmd.kind == Command::Kind::Data ||
                                (cmd.kind == Command::Kind::Invalid &&
                                 (cmd.error == "wrong prefix" || cmd.error == "truncated frame")));
  }

  // Takes one command from fault check to queued reply. Each path records the command after its
  // error text is final, and records it before any hang-up.
  void handle(Conn& c, Command cmd) {
    cmd.connection = c.id;
    // Decided before the components see the command, since some of them may change it.
    const bool hit = c.fault.applies(cmd);
    // With a count of 3 the first two matching commands are answered and the third ends the
    // connection; a count below 1 acts as 1.
    if (hit && c.fault.kind == Fault::Kind::Drop && ++c.faultHits >= std::max(1, c.fault.count)) {
      cmd.error = "connection dropped";
      record(std::move(cmd));
      hangUp(c, false);
      return;
    }
    // Asked before the storage side, which also answers do "file" and would otherwise take the
    // blocks of an announced screen file. Screen and label replies return before the reply faults
    // below, so those do not alter them.
    if (ScreenStep screen; screens.answer(cmd, c.screen, screen)) {
      record(std::move(cmd));
      scheduleScreen(c, screen);
      return;
    }
    std::optional<std::string> reply;
    if (isLabelBytes(cmd)) {
      // Label-language commands come as plain bytes; their replies go out in order.
      const auto now = Clock::now();
      for (auto& r : files.feed(c.labels, cmd.raw, downloads)) schedule(c, std::move(r), now);
      record(std::move(cmd));
      return;
    }
    // The first component that returns true ends the chain, so its order decides who gets a
    // command that two would accept. True without a reply, as for the dump commands, means nothing
    // is sent. What nobody takes is answered from the parameters.
    if (!textDump.answer(cmd) && !downloads.answer(cmd, c.dl, reply, store.textLineEnd()) &&
        !files.answer(cmd, downloads, reply) && !firmware.answer(cmd, c.fw) &&
        !certificates.answer(cmd, c.cert) && !features.answer(cmd, reply) &&
        !fontLib.answer(cmd, c.fontLib, reply) && !actions.answer(cmd, reply))
      reply = answer(cmd, store);
    // The flag is cleared so that one request restarts once. The command gets no reply, because
    // the restart closes every line.
    if (c.fw.restartAsked) {
      c.fw.restartAsked = false;
      record(std::move(cmd));
      beginRestart();
      return;
    }
    // Only commands that produced no reply of their own can get this confirmation.
    if (!reply && autoformConfirms) reply = autoformConfirmation(cmd);
    // Marked only when there was a reply to hold back, so a command that is never answered is not
    // reported as silenced.
    if (hit && c.fault.kind == Fault::Kind::Silence && reply) cmd.error = "silenced";
    record(std::move(cmd));
    if (!reply || reply->empty()) return;
    const auto now = Clock::now();
    if (!hit) {
      schedule(c, std::move(*reply), now);
      return;
    }
    const Fault& f = c.fault;
    switch (f.kind) {
      case Fault::Kind::None:
      case Fault::Kind::Drop:
      case Fault::Kind::RefuseWrite:
      case Fault::Kind::Stall:
        // A Drop short of its count answers normally, while RefuseWrite and Stall act on the
        // connection instead of the reply.
        schedule(c, std::move(*reply), now);
        break;
      case Fault::Kind::Silence:
        break;
      case Fault::Kind::ShortReply: {
        // A negative count cuts the last byte: "OK\0" leaves as "OK". A count of 5 sends all three
        // bytes, and 0 sends nothing. The reply is not empty at this point, so the subtraction
        // cannot wrap.
        const std::size_t keep =
            f.count < 0 ? reply->size() - 1 : std::min<std::size_t>(f.count, reply->size());
        schedule(c, reply->substr(0, keep), now);
        break;
      }
      case Fault::Kind::Pieces: {
        // A 5-byte reply with a count of 2 and no gap given leaves as 2, 2 and 1 bytes at 0, 100
        // and 200 ms.
        const std::size_t piece = f.count < 1 ? 1 : f.count;
        const Ms gap(f.ms < 0 ? 100 : f.ms);
        auto due = now;
        for (std::size_t i = 0; i < reply->size(); i += piece, due += gap)
          schedule(c, reply->substr(i, piece), due);
        break;
      }
      case Fault::Kind::Lines: {
        const Ms gap(f.ms < 0 ? 30 : f.ms);
        auto due = now;
        for (std::size_t i = 0; i < reply->size(); due += gap) {
          // The line feed stays with its line and a last line without one is sent too: "a\nb"
          // leaves as "a\n" at once and "b" after the gap.
          const std::size_t lf = reply->find('\n', i);
          const std::size_t end = lf == std::string::npos ? reply->size() : lf + 1;
          schedule(c, reply->substr(i, end - i), due);
          i = end;
        }
        break;
      }
      case Fault::Kind::Delay:
        schedule(c, std::move(*reply), now + Ms(f.ms < 0 ? 1000 : f.ms));
        break;
      case Fault::Kind::Garbage:
        // The noise has the length of the real reply, so a client that counts bytes gets as many
        // as it expects.
        schedule(c, f.bytes.empty() ? noise(reply->size()) : f.bytes, now);
        break;
    }
  }

  void read(Conn& c) {
    char buf[4096];
    // One read a round takes up to 4096 bytes; poll reports the connection again if more are
    // waiting.
    const ssize_t n = c.pty ? ::read(c.fd, buf, sizeof buf) : ::recv(c.fd, buf, sizeof buf, 0);
    // Nothing to read after all, which is no reason to close the connection.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
      // The client closed: what it left half sent is recorded as such.
      if (auto cmd = c.parser.flush()) handle(c, std::move(*cmd));
      // Does nothing if handling the flushed command has already closed the connection.
      hangUp(c, false);
      return;
    }
    const std::string_view bytes(buf, static_cast<std::size_t>(n));
    c.received.append(bytes);
    receivedAll.append(bytes);
    c.lastInput = Clock::now();
    if (c.pty) {
      termios t{};
      // The settings a client makes on its side of the pseudo-terminal can be read from the
      // master, which is how the printer learns the speed in use.
      const int baud = ::tcgetattr(c.fd, &t) == 0 ? baudOf(::cfgetispeed(&t)) : 0;
      // Bytes sent at the wrong speed are recorded as one invalid command and never reach the
      // parser. A client that leaves the line at its default 38400 while the printer listens at
      // 115200 gets no answer.
      if (ptyBaud != 0 && baud != ptyBaud) {
        Command cmd;
        cmd.kind = Command::Kind::Invalid;
        cmd.connection = c.id;
        cmd.raw = std::string(bytes);
        cmd.error =
            "line set to " + std::to_string(baud) + " baud, printer listens at " + std::to_string(ptyBaud);
        record(std::move(cmd));
        return;
      }
      // The bytes already count as received here, but they are not parsed.
      if (c.fault.kind == Fault::Kind::RefuseWrite) {
        hangUp(c, true);
        return;
      }
    }
    pump(c, std::string(bytes));
  }

  // Commands, and the binary part of a download where one follows its command.
  void pump(Conn& c, std::string bytes) {
    // Each pass hands all remaining bytes to one reader, and what it leaves over starts the next
    // pass, because a command can change who reads next. A download command and its first block
    // arriving in one read thus take two passes: the parser, then the component.
    while (c.open && !bytes.empty()) {
      if (screens.wantsBytes(c.screen)) {
        ScreenStep step = screens.consume(c.screen, bytes);
        scheduleScreen(c, step);
        bytes = std::move(step.leftover);
        continue;
      }
      if (firmware.wantsBytes(c.fw, bytes)) {
        FirmwareStep step = firmware.consume(c.fw, bytes);
        const auto now = Clock::now();
        for (auto& r : step.replies) schedule(c, std::move(r.bytes), now + Ms(r.delayMs));
        // The replies are queued above, so an empty queue means there is nothing to wait for.
        // Otherwise the flag set below makes writeDue hang up after the last byte.
        if (step.hangUp || (step.hangUpWhenSent && c.out.empty())) {
          hangUp(c, false);
          return;
        }
        if (step.hangUpWhenSent) c.hangUpWhenSent = true;
        bytes = std::move(step.leftover);
        continue;
      }
      if (fontLib.wantsBytes(c.fontLib)) {
        FontLibStep step = fontLib.consume(c.fontLib, bytes);
        const auto now = Clock::now();
        // A reply without a delay of its own takes the common one: with two replies and one entry
        // in delays, the second waits delayMs.
        for (std::size_t i = 0; i < step.replies.size(); ++i)
          schedule(c, std::move(step.replies[i]),
                   now + Ms(i < step.delays.size() ? step.delays[i] : step.delayMs));
        if (step.hangUp) {
          hangUp(c, false);
          return;
        }
        bytes = std::move(step.leftover);
        continue;
      }
      if (certificates.wantsBytes(c.cert)) {
        CertStep step = certificates.consume(c.cert, std::move(bytes));
        const auto now = Clock::now();
        for (auto& r : step.replies) schedule(c, std::move(r.bytes), now + Ms(r.delayMs));
        bytes = std::move(step.leftover);
        continue;
      }
      if (c.dl.mode != DownloadLink::Mode::Text) {
        DownloadStep step = downloads.consume(c.dl, bytes);
        const auto now = Clock::now();
        for (auto& r : step.replies) schedule(c, std::move(r.bytes), now + Ms(r.delayMs));
        if (step.hangUp) {
          hangUp(c, false);
          return;
        }
        bytes = std::move(step.leftover);
        continue;
      }
      const std::vector<Command> cmds = c.parser.feed(bytes);
      // An unfinished frame stays inside the parser, so the loop ends here unless binary data is
      // taken back below.
      bytes.clear();
      for (const Command& cmd : cmds) {
        // A command may have dropped the line or restarted the printer; the commands after it are
        // then lost, as on a real line.
        if (!c.open) return;
        handle(c, cmd);
      }
      // The parser stopped after a download's command: the bytes after it are binary (or, when
      // the printer refused the command, commands again).
      if (!cmds.empty() && binaryFollowsAny(cmds.back())) bytes = c.parser.takeBuffered();
    }
  }

  // Sends the chunks that are due, in order, until the line takes no more. Only bytes the system
  // accepted are added to the sent records.
  void writeDue(Conn& c, Clock::time_point now) {
    while (c.open && !c.out.empty() && c.out.front().due <= now) {
      auto& front = c.out.front().bytes;
      // MSG_NOSIGNAL turns a write to a departed client into an error; without it SIGPIPE would by
      // default end the whole process.
      const ssize_t n = c.pty ? ::write(c.fd, front.data(), front.size())
                              : ::send(c.fd, front.data(), front.size(), MSG_NOSIGNAL);
      if (n < 0) {
        // The chunk stays at the front and is overdue, so the next round polls for room to write.
        if (errno == EAGAIN || errno == EINTR) return;
        hangUp(c, false);
        return;
      }
      c.sent.append(front, 0, static_cast<std::size_t>(n));
      sentAll.append(front, 0, static_cast<std::size_t>(n));
      cv.notify_all();
      // If 40 of 100 bytes went out, the other 60 stay at the front and go before any later chunk.
      if (static_cast<std::size_t>(n) < front.size()) {
        front.erase(0, static_cast<std::size_t>(n));
        return;
      }
      c.out.pop_front();
    }
    if (c.open && c.out.empty() && c.hangUpWhenSent) hangUp(c, false);
  }

  // The restart into the OTA mode: the printer is gone from the line for a while.
  void beginRestart() {
    ++restartCount;
    down = true;
    // With the listener closed, new clients are refused while the printer is down.
    if (listenFd >= 0) {
      ::close(listenFd);
      listenFd = -1;
    }
    // A serial line hung up opens a fresh one, which joins conns.
    for (std::size_t i = 0, n = conns.size(); i < n; ++i) hangUp(*conns[i], false);
    // The latest possible time stands for no end of its own: only endRestart brings the printer
    // back.
    upAt = restartDownMs < 0 ? Clock::time_point::max() : Clock::now() + Ms(restartDownMs);
    cv.notify_all();
  }

  void finishRestart() {
    // Both the timer and endRestart lead here, and only the first to come has an effect.
    if (!down) return;
    down = false;
    upAt = Clock::time_point::max();
    if (port != 0) {
      // The old port is bound again, which SO_REUSEADDR allows even while closed connections
      // linger on it.
      uint16_t again = 0;
      listenFd = openListener(port, again);
    }
    cv.notify_all();
  }

  // Holds the lock for the thread's whole life; it is free for callers only while runOnce polls.
  void run() {
    std::unique_lock lk(m);
    while (!stop) {
      // Nothing may end the printer's thread but the destructor: a failed round is reported and
      // the next one starts.
      try {
        runOnce(lk);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "vprinter: %s\n", e.what());
      }
    }
  }

  // One round: collect descriptors and the nearest deadline, poll, run tasks, take input, end a
  // restart that is over, then send what is due and flush frames that stayed incomplete.
  void runOnce(std::unique_lock<std::mutex>& lk) {
    {
      std::vector<pollfd> fds{{wakeFd, POLLIN, 0}};
      // Runs parallel to fds; null marks the wake descriptor and the listener.
      std::vector<Conn*> who{nullptr};
      if (listenFd >= 0) {
        fds.push_back({listenFd, POLLIN, 0});
        who.push_back(nullptr);
      }
      const auto now = Clock::now();
      auto next = Clock::time_point::max();
      for (auto& c : conns) {
        if (!c->open) continue;
        // A stalled printer leaves what arrives in the socket: the client's writes fill it up.
        // It still sees the client go (its half close).
        const bool stalled = now < c->stalledUntil;
        short events = stalled ? POLLRDHUP : POLLIN;
        // The end of the stall must wake poll, or bytes left in the socket would wait for some
        // unrelated event.
        if (stalled) next = std::min(next, c->stalledUntil);
        if (!c->out.empty()) {
          // Asked for only when a chunk is due. A line is nearly always writable, so asking
          // earlier would make poll return at once, over and over.
          if (c->out.front().due <= now) events |= POLLOUT;
          next = std::min(next, c->out.front().due);
        }
        // An unfinished frame needs a wake-up of its own, since no further input may ever come.
        if (c->parser.pending()) next = std::min(next, c->lastInput + frameTimeout);
        fds.push_back({c->fd, events, 0});
        who.push_back(c.get());
      }
      next = std::min(next, upAt);
      // -1 waits without limit when there is no deadline. Otherwise the wait is rounded up, so 0.4
      // ms left becomes 1 rather than a run of zero waits, and a past deadline gives 0.
      int timeout = -1;
      if (next != Clock::time_point::max())
        timeout = static_cast<int>(std::max<int64_t>(0, std::chrono::ceil<Ms>(next - now).count()));
      // Other threads can read the records and post tasks during the poll.
      lk.unlock();
      ::poll(fds.data(), fds.size(), timeout);
      lk.lock();

      if (fds[0].revents & POLLIN) {
        // Reading resets the eventfd; left unread it would make every later poll return at once.
        uint64_t v;
        [[maybe_unused]] auto n = ::read(wakeFd, &v, sizeof v);
      }
      // Tasks come before the sockets, so a fault just set already applies to bytes that arrived
      // in the same round.
      while (!tasks.empty()) {
        auto fn = std::move(tasks.front());
        tasks.pop_front();
        try {
          fn();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "vprinter: %s\n", e.what());
        }
        // Counted even if the task threw, or its caller would wait forever.
        ++tasksDone;
        cv.notify_all();
      }
      for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!fds[i].revents) continue;
        if (!who[i]) {
          // A task may have closed or replaced the listener since the poll. One client is accepted
          // a round, and poll reports the others again.
          if (fds[i].fd == listenFd) accept();
          continue;
        }
        Conn& c = *who[i];
        // A task or an earlier event may have closed this connection, so the descriptor is
        // compared before the event is believed. Without POLLIN among the asked events the
        // connection was stalled.
        if (c.open && c.fd == fds[i].fd && !(fds[i].events & POLLIN) &&
            (fds[i].revents & (POLLRDHUP | POLLHUP | POLLERR))) {
          hangUp(c, false);  // the client went while the printer read nothing
          continue;
        }
        // Hang-ups and errors go to read as well, which takes any last bytes before it closes.
        if (c.open && c.fd == fds[i].fd && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) read(c);
      }
      // Taken after the input was handled, so replies queued for "now" in this round are already
      // due and leave without another poll.
      const auto after = Clock::now();
      if (down && after >= upAt) finishRestart();
      // By index, because hanging up a serial line appends its replacement to conns.
      for (std::size_t i = 0; i < conns.size(); ++i) {
        Conn& c = *conns[i];
        if (!c.open) continue;
        // May close the connection, hence the second look at open below.
        writeDue(c, after);
        if (c.open && c.parser.pending() && after - c.lastInput >= frameTimeout)
          if (auto cmd = c.parser.flush()) handle(c, std::move(*cmd));
      }
    }
  }
};

VirtualPrinter::VirtualPrinter(const Profile& profile) : d(std::make_unique<Impl>(profile)) {
  // Must exist before the thread starts, which polls it from its first round.
  d->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (d->wakeFd < 0) throwErrno("eventfd");
  d->thread = std::thread([this] { d->run(); });
}

// The thread is stopped and joined first; what follows then has the connections to itself and
// needs no lock.
VirtualPrinter::~VirtualPrinter() {
  {
    std::lock_guard lk(d->m);
    d->stop = true;
    d->wake();
  }
  // Releases callers still waiting in runInThread, whose condition also accepts stop.
  d->cv.notify_all();
  d->thread.join();
  for (auto& c : d->conns) d->hangUp(*c, false);
  if (d->listenFd >= 0) ::close(d->listenFd);
  if (!d->ptyLink.empty()) ::unlink(d->ptyLink.c_str());
  ::close(d->wakeFd);
}

uint16_t VirtualPrinter::listenTcp(uint16_t port) {
  uint16_t actual = 0;
  // Opened before anything is changed, so a port that cannot be taken throws to the caller and
  // leaves the present listener working.
  const int fd = openListener(port, actual);
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] {
    if (d->listenFd >= 0) ::close(d->listenFd);
    d->listenFd = fd;
    d->port = actual;
  });
  return d->port;
}

std::string VirtualPrinter::listenPty(int baud, const std::string& linkPath) {
  // Called only for its exception: a bad rate is refused before the printer's state changes.
  speedOf(baud);
  std::unique_lock lk(d->m);
  // The loop only prints what a task throws, so the exception is caught inside the task and
  // carried back to the caller.
  std::exception_ptr error;
  d->runInThread(lk, [&] {
    try {
      d->ptyBaud = baud;
      d->ptyLink = linkPath;
      d->openPtyLine();
    } catch (...) {
      error = std::current_exception();
    }
  });
  if (error) std::rethrow_exception(error);
  // The link path stays the same when a hung-up line is replaced, while the device name changes
  // with each new line.
  return linkPath.empty() ? d->ptyDevice : linkPath;
}

std::string VirtualPrinter::listenUsbNode(const std::string& linkPath) {
  std::unique_lock lk(d->m);
  std::exception_ptr error;
  d->runInThread(lk, [&] {
    try {
      // Zero turns off the speed check in read and makes openPtyLine set the line raw.
      d->ptyBaud = 0;
      d->ptyLink = linkPath;
      d->openPtyLine();
    } catch (...) {
      error = std::current_exception();
    }
  });
  if (error) std::rethrow_exception(error);
  return linkPath.empty() ? d->ptyDevice : linkPath;
}

uint16_t VirtualPrinter::tcpPort() const {
  std::lock_guard lk(d->m);
  return d->port;
}

// Names the newest line, so the answer can change after every hang-up.
std::string VirtualPrinter::ptyPath() const {
  std::lock_guard lk(d->m);
  return d->ptyDevice;
}

void VirtualPrinter::setFault(const Fault& fault) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] {
    d->allFault = fault;
    for (std::size_t i = 0; i < d->conns.size(); ++i)
      if (d->conns[i]->open) d->applyFault(*d->conns[i], fault);
  });
}

void VirtualPrinter::setFault(int connection, const Fault& fault) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] {
    // Later connections still get the common fault; an unknown or closed id is ignored.
    if (auto* c = d->find(connection); c && c->open) d->applyFault(*c, fault);
  });
}

void VirtualPrinter::clearFaults() {
  setFault(Fault{});
}

void VirtualPrinter::holdAnswers(Ms atMost) {
  std::unique_lock lk(d->m);
  // A negative time counts as 0, no hold. Answers already queued keep their times.
  d->runInThread(lk, [&] { d->holdFor = std::max(atMost, Ms(0)); });
}

void VirtualPrinter::releaseAnswers() {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { d->releaseHeld(); });
}

std::vector<ConnectionInfo> VirtualPrinter::connections() const {
  std::lock_guard lk(d->m);
  std::vector<ConnectionInfo> out;
  for (const auto& c : d->conns) out.push_back({c->id, c->pty, c->open, c->peerPort});
  return out;
}

// Closed connections count too, as do the fresh lines that replace hung-up ones: one serial line
// hung up once makes two.
bool VirtualPrinter::waitForConnections(std::size_t count, Ms timeout) const {
  std::unique_lock lk(d->m);
  return d->cv.wait_for(lk, timeout, [&] { return d->conns.size() >= count; });
}

// Counts from the last clearRecord, not from the start.
bool VirtualPrinter::waitForCommands(std::size_t count, Ms timeout) const {
  std::unique_lock lk(d->m);
  return d->cv.wait_for(lk, timeout, [&] { return d->cmds.size() >= count; });
}

std::string VirtualPrinter::received() const {
  std::lock_guard lk(d->m);
  return d->receivedAll;
}

std::string VirtualPrinter::received(int connection) const {
  std::lock_guard lk(d->m);
  auto* c = d->find(connection);
  return c ? c->received : std::string();
}

std::string VirtualPrinter::sent() const {
  std::lock_guard lk(d->m);
  return d->sentAll;
}

std::string VirtualPrinter::sent(int connection) const {
  std::lock_guard lk(d->m);
  auto* c = d->find(connection);
  return c ? c->sent : std::string();
}

std::vector<Command> VirtualPrinter::commands() const {
  std::lock_guard lk(d->m);
  return d->cmds;
}

std::vector<Command> VirtualPrinter::commands(int connection) const {
  std::lock_guard lk(d->m);
  std::vector<Command> out;
  for (const auto& c : d->cmds)
    if (c.connection == connection) out.push_back(c);
  return out;
}

// Connections stay listed, so waitForConnections goes on counting the old ones, while
// waitForCommands starts from zero.
void VirtualPrinter::clearRecord() {
  std::lock_guard lk(d->m);
  d->cmds.clear();
  d->actions.clear();
  d->features.clear();
  d->receivedAll.clear();
  d->sentAll.clear();
  for (auto& c : d->conns) {
    c->received.clear();
    c->sent.clear();
  }
}

// Returns how many open links were given the bytes, 0 when none is in dump mode. They queue behind
// pending replies and are held back like them.
int VirtualPrinter::dumpOutput(const std::string& bytes) {
  std::unique_lock lk(d->m);
  int links = 0;
  d->runInThread(lk, [&] {
    const auto now = Clock::now();
    for (auto& c : d->conns)
      if (c->open && d->textDump.dumping(c->id)) {
        d->schedule(*c, bytes, now);
        ++links;
      }
    d->wake();
  });
  return links;
}

std::vector<ActionRecord> VirtualPrinter::actions() const {
  std::lock_guard lk(d->m);
  return d->actions.actions();
}

void VirtualPrinter::setTemplates(std::set<std::string> names) {
  std::lock_guard lk(d->m);
  d->actions.setTemplates(std::move(names));
}

std::optional<std::string> VirtualPrinter::templateOffset(const std::string& name) const {
  std::lock_guard lk(d->m);
  return d->actions.offset(name);
}

std::vector<std::string> VirtualPrinter::templateSelections() const {
  std::lock_guard lk(d->m);
  return d->actions.selections();
}

ParamStore& VirtualPrinter::store() {
  return d->store;
}

const Profile& VirtualPrinter::profile() const {
  return d->profile;
}

void VirtualPrinter::setStatus(const std::string& bytes) {
  d->store.set("printer_status", bytes);
}

bool VirtualPrinter::persistTo(const std::string& path) {
  // Loaded before the handler is set, so that loading cannot trigger a save. The handler keeps its
  // own copy of path because it outlives this call.
  d->store.load(path);
  d->store.setOnChange([this, path] {
    if (!d->store.save(path))
      std::fprintf(stderr, "vprinter: cannot save the parameters to %s\n", path.c_str());
  });
  return d->store.save(path);
}

void VirtualPrinter::setAutoformConfirms(bool on) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { d->autoformConfirms = on; });
}

void VirtualPrinter::setFrameTimeout(Ms timeout) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { d->frameTimeout = timeout; });
}

// Like its siblings below, runs fn on the printer's thread with the lock held: fn must not call
// the printer's locking methods, and what it throws is printed, not passed to the caller.
void VirtualPrinter::withDownloads(const std::function<void(Downloads&)>& fn) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { fn(d->downloads); });
}

void VirtualPrinter::withFiles(const std::function<void(Files&, Downloads&)>& fn) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { fn(d->files, d->downloads); });
}

void VirtualPrinter::withFirmware(const std::function<void(Firmware&)>& fn) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { fn(d->firmware); });
}

void VirtualPrinter::withScreens(const std::function<void(ScreenFiles&)>& fn) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { fn(d->screens); });
}

void VirtualPrinter::withCertificates(const std::function<void(Certificates&)>& fn) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { fn(d->certificates); });
}

void VirtualPrinter::withFeatures(const std::function<void(PrinterFeatures&)>& fn) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { fn(d->features); });
}

void VirtualPrinter::withFontLibrary(const std::function<void(FontLibrary&)>& fn) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { fn(d->fontLib); });
}

void VirtualPrinter::setOtaRestart(bool on, int downMs) {
  std::unique_lock lk(d->m);
  // Both values change in one task, so no restart can see the one without the other.
  d->runInThread(lk, [&] {
    d->firmware.setOtaRestart(on);
    d->restartDownMs = downMs;
  });
}

void VirtualPrinter::endRestart() {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { d->finishRestart(); });
}

int VirtualPrinter::restarts() const {
  std::lock_guard lk(d->m);
  return d->restartCount;
}

bool VirtualPrinter::restarting() const {
  std::lock_guard lk(d->m);
  return d->down;
}

// Set on the printer's thread, so the old log is not replaced while it is running.
void VirtualPrinter::setCommandLog(std::function<void(const Command&)> log) {
  std::unique_lock lk(d->m);
  d->runInThread(lk, [&] { d->log = std::move(log); });
}

}  // namespace vprinter
