/*
 * Holds the one process-wide set of version-control services, which is made on the first call.
 */
#include "project/store/QZVersionControlServices.h"

TQZVersionControlServices& VersionControlServices()
{
    static TQZVersionControlServices services;
    return services;
}
