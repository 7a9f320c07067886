#pragma once

// The authentication of TSvnClient; only its sources include this.

struct svn_auth_baton_t;
struct apr_pool_t;

namespace platform::svn {

struct TSvnPromptEvents;

// The providers, in the order libsvn asks them: the operating-system user name, the password
// kept in the secret store under "svn:<realm>" (its user name under "svn-user:<realm>"), then
// the prompts of AEvents. A password the user asks to save goes to the secret store only.
svn_auth_baton_t* OpenSvnAuth(const TSvnPromptEvents* AEvents, apr_pool_t* APool);

} // namespace platform::svn
