/*
 * Defines both process-wide hooks, which stay empty until they are assigned.
 */
#include "project/store/QZProjectTemplates.h"

TQZTemplateStreamHook TemplateStreamHook;
TQZTemplateDateHook TemplateDateHook;
