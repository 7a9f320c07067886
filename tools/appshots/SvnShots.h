#pragma once

#include <QDir>

// "svn-status": the status window of a running update; "svn-file-update": the commit dialog
// with rows of several kinds, one of them conflicted, and the conflict warning; "svn-login" and
// "svn-server-trust": the login and server certificate prompts.
bool SaveSvnShots(const QDir& AOut);
