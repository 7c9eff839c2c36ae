// The ready-made controls, for screens that use several of them.
#pragma once

#include "controls/on_off_switch.h"
#include "controls/push_button.h"
#include "controls/scroll_list.h"
#include "controls/segmented_control.h"
#include "controls/slider.h"
#include "controls/stepper.h"
#include "controls/tab_bar.h"
#include "controls/text_label.h"
