// 1 MiB written to a loopback receiver through the port library's WriteData, against a plain
// blocking socket write of the same bytes, in the same run. A write counts as done when the
// receiver holds every byte. Receivers: a plain draining socket, and the virtual printer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/portlib/PortLib.h"
#include "vprinter/VirtualPrinter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Accepts connections and counts every byte it drains.
class DrainReceiver {
 public:
  DrainReceiver() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // The port stays zero, so the system picks a free one at bind; getsockname then reads it back
    // into the same structure for port().
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(listen_, 8);
    socklen_t len = sizeof sa;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    // The thread starts last because run() uses listen_ at once and the counters must already be
    // initialised.
    thread_ = std::thread([this] { run(); });
  }
  ~DrainReceiver() {
    // run() sees the flag after at most one 20 ms poll time-out. Joining before the close keeps
    // the loop from polling a descriptor that is already closed.
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  uint16_t port() const { return port_; }
  size_t received() const { return bytes_.load(); }
  // Call this only when no bytes are on their way, or late ones count towards the next transfer;
  // Compare has waited for every byte of the previous run by then.
  void reset() { bytes_ = 0; }

 private:
  void run() {
    // Entry 0 stays the listening socket; the accepted connections follow from index 1.
    std::vector<pollfd> fds{{listen_, POLLIN, 0}};
    std::vector<char> buf(1 << 16);
    while (!stop_) {
      if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
      // The new entry starts with revents 0, so the loop below passes over it until the next poll
      // has filled it in.
      if (fds[0].revents & POLLIN) fds.push_back({::accept(listen_, nullptr, nullptr), POLLIN, 0});
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
        ssize_t n = ::read(fds[i].fd, buf.data(), buf.size());
        if (n > 0) {
          bytes_ += static_cast<size_t>(n);
        } else {
          ::close(fds[i].fd);
          // Stepping i back makes the loop visit the entry that moved into the gap: with
          // connections at 1 and 2, erasing 1 sets i to 0, and ++i returns to 1, the former 2.
          fds.erase(fds.begin() + static_cast<long>(i--));
        }
      }
    }
    for (size_t i = 1; i < fds.size(); ++i) ::close(fds[i].fd);
  }
  int listen_;
  uint16_t port_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> bytes_{0};
  std::thread thread_;
};

int PlainConnect(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // With Nagle's algorithm off, a short last segment is not held back for an acknowledgement,
  // which would distort the baseline.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    std::perror("connect");
    std::exit(1);
  }
  return fd;
}

// Takes a copy, so sorting leaves the caller's order alone. It needs at least one value; for an
// even count it gives the upper middle one, index 2 of four.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename Received, typename Reset>
void Compare(const char* receiverName, uint16_t port, const std::vector<uint8_t>& data, int reps,
             Received received, Reset reset) {
  std::vector<double> plain, lib;
  PrtHandle h = 0;
  PrinterCreator(&h, u"QJ459");
  std::string d = "NET,127.0.0.1," + std::to_string(port);
  // Widening char by char is enough because the descriptor is plain ASCII.
  std::u16string descriptor(d.begin(), d.end());
  auto waitAll = [&] {
    while (received() < data.size()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  };
  for (int r = 0; r < reps; ++r) {
    for (int which = 0; which < 2; ++which) {
      bool useLib = (which + r) % 2 == 0;  // alternate the order so neither always goes first
      reset();
      if (useLib) {
        if (PortOpen(h, descriptor.c_str()) != 0) {
          std::fprintf(stderr, "PortOpen failed\n");
          std::exit(1);
        }
        // The clock starts once the connection is open, here and in the plain branch, so neither
        // figure includes connection set-up.
        auto t0 = Clock::now();
        int32_t rc = WriteData(h, data.data(), static_cast<uint32_t>(data.size()));
        waitAll();
        lib.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (rc != 0) std::fprintf(stderr, "WriteData failed: %d\n", rc);
        PortClose(h);
      } else {
        int fd = PlainConnect(port);
        auto t0 = Clock::now();
        size_t done = 0;
        // send may take only part of the buffer, so the loop goes on from the bytes already
        // accepted.
        while (done < data.size()) {
          ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
          if (n <= 0) break;
          done += static_cast<size_t>(n);
        }
        waitAll();
        plain.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ::close(fd);
      }
    }
  }
  PrinterDestroy(&h);
  // A ratio above 1 means WriteData was faster: 4 ms plain against 2 ms gives 2.00, at 250 and 500
  // MiB/s.
  double p = Median(plain), l = Median(lib);
  double mib = data.size() / 1048576.0;
  std::printf("%-16s plain socket %8.3f ms (%7.1f MiB/s)   WriteData %8.3f ms (%7.1f MiB/s)   ratio %.2f\n",
              receiverName, p, mib / (p / 1000), l, mib / (l / 1000), p / l);
}

}  // namespace

int main(int argc, char** argv) {
  int reps = argc > 1 ? std::atoi(argv[1]) : 21;
  std::vector<uint8_t> data(1 << 20);
  // The fixed seed gives the same bytes in every run, so results can be compared.
  std::mt19937 rng(42);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  std::printf("1 MiB over loopback TCP, median of %d runs each; ratio = plain time / WriteData time\n", reps);
  {
    DrainReceiver sink;
    Compare(
        "drain receiver", sink.port(), data, reps, [&] { return sink.received(); }, [&] { sink.reset(); });
  }
  {
    vprinter::VirtualPrinter vp;
    uint16_t port = vp.listenTcp(0);
    // A third of the runs, but at least three: 21 becomes 7, and 6 becomes 3.
    Compare(
        "virtual printer", port, data, std::max(3, reps / 3), [&] { return vp.received().size(); },
        [&] { vp.clearRecord(); });
  }
  return 0;
}
