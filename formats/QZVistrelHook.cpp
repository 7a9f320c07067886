/*
 * Defines the one package-reader hook; it stays empty until something assigns it.
 */
#include "formats/QZVistrelHook.h"

TQZReadVistrelPackageHook QZReadVistrelPackageHook;
