// Writes fail past a file size limit, whoever runs the test: a full disk
// without filling one.
#pragma once

#include <signal.h>
#include <sys/resource.h>

class size_limit {
public:
    explicit size_limit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit r = saved_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~size_limit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_handler_);
    }
    size_limit(const size_limit &) = delete;
    size_limit &operator=(const size_limit &) = delete;

private:
    rlimit saved_;
    sighandler_t old_handler_;
};
