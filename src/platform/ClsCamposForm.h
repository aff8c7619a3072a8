#pragma once

namespace kvo {

// One of the utility library's shared objects; nothing calls an operation of it yet.
class ClsCamposForm {};

} // namespace kvo
