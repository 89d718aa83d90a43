#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "Harness.h"
#include "PrivateMounts.h"
#include "settings/ReleaseCheck.h"

namespace quarv::test {
namespace {

// Brings the loopback interface of a new network namespace up.
bool LoopbackUp() {
  const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq request{};
  std::strcpy(request.ifr_name, "lo");
  const bool up = s >= 0 && ioctl(s, SIOCGIFFLAGS, &request) == 0 &&
                  (request.ifr_flags |= IFF_UP, ioctl(s, SIOCSIFFLAGS, &request) == 0);
  if (s >= 0) close(s);
  return up;
}

// Closing the parameter window while the check waits for a name server that never answers
// (the test's own, in network and mount namespaces of its own, and patient for minutes): the
// check ends at once, and the lookup is left to end with the process.
TEST(ReleaseCheckLookup, ClosingTheWindowEndsACheckWaitingForTheNameServer) {
  tTempTree t;
  const std::string resolver = t.Path("resolv.conf"), nsswitch = t.Path("nsswitch.conf");
  WriteFile(resolver, "nameserver 127.0.0.1\noptions timeout:30 attempts:5\n");
  WriteFile(nsswitch, "hosts: dns\n");
  const tPrivateRun run = InPrivateMounts(
      [&] {
        return unshare(CLONE_NEWNET) == 0 && LoopbackUp() &&
               mount(resolver.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0 &&
               mount(nsswitch.c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND, nullptr) == 0;
      },
      [&] {
        alarm(60);  // a check that waits for the lookup would hang: it fails instead
        const int server = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(53);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
          return std::string("no name server");
        tScopedEnvironment environment;
        environment.Set(kDownloadPageVariable, "http://release-check.invalid/downl1de.htm");
        for (const char* proxy : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
          environment.Set(proxy, nullptr);
        tWindows w({}, {}, {.TransferTimeout = std::chrono::hours(1)});
        w.App.OnProcessMessages = [&] {
          pollfd asked{server, POLLIN, 0};
          if (w.Param->Running && poll(&asked, 1, 0) == 1) w.Param->FormClose();
        };
        w.Param->Internet.Click();
        return std::to_string(w.App.MessageBoxes.size()) + (w.Param->Running ? " running" : "");
      });
  if (!run.Mounted) GTEST_SKIP() << "namespaces of its own are refused here";
  EXPECT_TRUE(run.Ended) << "exit code " << run.Code;
  EXPECT_EQ(run.Text, "0") << "no message, and the check ended";
}

}  // namespace
}  // namespace quarv::test
