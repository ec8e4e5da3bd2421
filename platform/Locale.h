#pragma once
// The decimal separator of the user's locale. Set once at start from the system locale (the window
// does it); tests set it directly. '.' until then.

namespace pendrava {

extern char DecimalSeparator;

} // namespace pendrava
