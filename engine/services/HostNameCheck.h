#pragma once
// Whether a host's name resolves, asked before libcurl is loaded for it (CurlLibrary.h): a
// request to a name that does not resolve fails the same whether libcurl asked or we did, and
// needs no library to fail. The question goes to the system's resolver on a thread of its own
// that nobody waits for: where the name server does not answer, it lingers for as long as the
// resolver waits, as libcurl's own resolver threads do.
#include <future>
#include <string>

namespace eng {

// True when a request to `host` must go through libcurl without our asking first: a proxy from
// the environment resolves names itself, libcurl answers "localhost" and "*.localhost" without
// the resolver, and names written otherwise than in plain letters, digits, dots and dashes are
// libcurl's to convert.
bool CurlMustResolve(const std::string& host);

// Starts the lookup of `host`; the future says whether the resolver found it.
std::future<bool> StartHostNameCheck(const std::string& host);

// libcurl's words for a name that did not resolve, so that what the caller reads is the same.
std::string HostNotFoundError(const std::string& host);

}  // namespace eng
