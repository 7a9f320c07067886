#pragma once

// The process-wide Subversion switch: off at start; tests and vcsdrv --svn turn it on. A
// client copies it when it is created.
bool& SvnSupportSwitch();
