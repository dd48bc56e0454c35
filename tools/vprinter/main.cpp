// vprinter: the virtual printer as a program, for trying the utility without hardware and for tests
// that run it as a child process. First line of output: the TCP port; then "pty <path>" when asked.
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "vprinter/VirtualPrinter.h"

namespace {

void usage(FILE* to) {
  std::fprintf(
      to,
      "usage: vprinter [--port N] [--model NAME] [--pty [LINK]] [--baud N] [--fault FAULT]\n"
      "                [--status HEX] [--store FILE] [--frame-timeout MS] [--verbose] [--list-models]\n"
      "  --port N          TCP port on 127.0.0.1 (0, the default: any free port)\n"
      "  --model NAME      printer profile (default %s)\n"
      "  --pty [LINK]      also serve a pseudo-terminal; LINK: a symlink kept pointing at it\n"
      "  --baud N          speed the pseudo-terminal line must be set to (default 115200)\n"
      "  --fault FAULT      silence | short[:N] | pieces[:N[:MS]] | lines[:MS] | delay[:MS] |\n"
      "                    drop[:N] | garbage[:HEX] | refuse, optionally @name or @#keyid\n"
      "  --status HEX      the \"printer_status\" bytes, e.g. FDFFFF (active low; default FFFFFFFFFF)\n"
      "  --store FILE      keep the parameters in FILE between runs\n"
      "  --ota-restart MS  the first do \"ota\" restarts the printer, away for MS milliseconds\n"
      "  --verbose         print every command received\n",
      vprinter::defaultProfile().model.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  uint16_t port = 0;
  std::string model = vprinter::defaultProfile().model;
  bool pty = false, verbose = false;
  std::string ptyLink, store, faultText;
  std::optional<std::string> status;
  int baud = 115200, frameTimeout = -1, otaRestartMs = -1;

  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vprinter: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    auto number = [&](const std::string& v, long max) {
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 0 || n > max) {
        std::fprintf(stderr, "vprinter: bad number for %s: %s\n", a.c_str(), v.c_str());
        std::exit(2);
      }
      return n;
    };
    if (a == "--port") {
      port = static_cast<uint16_t>(number(value(), 65535));
    } else if (a == "--model") {
      model = value();
    } else if (a == "--pty") {
      pty = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') ptyLink = argv[++i];
    } else if (a == "--baud") {
      baud = static_cast<int>(number(value(), 4000000));
    } else if (a == "--fault") {
      faultText = value();
    } else if (a == "--status") {
      const std::string hex = value();
      std::string bytes;
      for (std::size_t k = 0; k < hex.size(); k += 2) {
        if (k + 1 >= hex.size() || !std::isxdigit(static_cast<unsigned char>(hex[k])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[k + 1]))) {
          std::fprintf(stderr, "vprinter: bad bytes for --status: %s\n", hex.c_str());
          return 2;
        }
        bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
      }
      status = bytes;
    } else if (a == "--store") {
      store = value();
    } else if (a == "--frame-timeout") {
      frameTimeout = static_cast<int>(number(value(), 600000));
    } else if (a == "--ota-restart") {
      otaRestartMs = static_cast<int>(number(value(), 600000));
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--list-models") {
      for (const auto& p : vprinter::profiles())
        std::printf("%s\t%s\t%d dpi\tgeneration %d\n", p.model.c_str(), p.firmwareVersion.c_str(), p.dpi,
                    p.generation);
      return 0;
    } else if (a == "--help" || a == "-h") {
      usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "vprinter: unknown option %s\n", a.c_str());
      usage(stderr);
      return 2;
    }
  }

  const auto* profile = vprinter::findProfile(model);
  if (!profile) {
    std::fprintf(stderr, "vprinter: no profile for model \"%s\" (see --list-models)\n", model.c_str());
    return 2;
  }
  std::optional<vprinter::Fault> fault;
  if (!faultText.empty() && !(fault = vprinter::parseFault(faultText))) {
    std::fprintf(stderr, "vprinter: bad fault: %s\n", faultText.c_str());
    return 2;
  }

  // Signals are taken by sigwait below, so they must be blocked before the printer's thread starts.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  try {
    vprinter::VirtualPrinter vp(*profile);
    if (!store.empty() && !vp.persistTo(store)) {
      std::fprintf(stderr, "vprinter: cannot write %s\n", store.c_str());
      return 1;
    }
    if (frameTimeout >= 0) vp.setFrameTimeout(std::chrono::milliseconds(frameTimeout));
    if (fault) vp.setFault(*fault);
    if (otaRestartMs >= 0) vp.setOtaRestart(true, otaRestartMs);
    if (status) vp.setStatus(*status);
    if (verbose)
      vp.setCommandLog([](const vprinter::Command& c) {
        std::printf("%d: %s\n", c.connection, vprinter::describe(c).c_str());
        std::fflush(stdout);
      });
    const uint16_t bound = vp.listenTcp(port);
    std::printf("%u\n", bound);
    if (pty) std::printf("pty %s\n", vp.listenPty(baud, ptyLink).c_str());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stopSignals, &sig);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vprinter: %s\n", e.what());
    return 1;
  }
  return 0;
}
