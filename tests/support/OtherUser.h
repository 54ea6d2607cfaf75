#pragma once

// Runs a piece of a test as another operating-system user (which needs root): in a child process
// that takes that user's ids, reporting back what it found.

#include <functional>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qel::test {

// A user with no rights of its own on the test's files.
inline constexpr uid_t Nobody = 65534;

// Runs `take` in a child process under the user (and group) `uid`; what it reports, or why it could
// not run.
inline std::string runAsUser(uid_t uid, const std::function<std::string()>& take)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no fork";
    if (child == 0) {
        std::string answer = (::setgid(uid) == 0 && ::setuid(uid) == 0) ? take() : "setuid failed";
        (void)!::write(pipeFds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return answer;
}

} // namespace qel::test
