#include "platform/Locale.h"

namespace pendrava {

char DecimalSeparator = '.';

} // namespace pendrava
