/*
 * Defines the one shared settings record, which starts with its initialisers' defaults.
 */
#include "persist/options.h"

Options options;
