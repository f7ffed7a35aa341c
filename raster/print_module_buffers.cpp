/*
 * Gives the narrow job texts and module paths static storage, so the pointers written into the
 * module's records stay valid after the filling calls return.
 */
#include "print_module_buffers.h"

char print_job_name[print_job_name_limit + 1] = {};
char print_user_name[print_user_name_limit + 1] = {};
char print_computer_name[print_computer_name_limit + 1] = {};
char print_os_text[print_os_text_limit + 1] = {};

char print_module_path[print_module_path_capacity] = {};
char print_aux_module_path_1[print_module_path_capacity] = {};
char print_aux_module_path_2[print_module_path_capacity] = {};
char print_module_list_path[print_module_path_capacity] = {};
// A null-terminated list with a single entry, the module list path.
const char* const print_module_list[2] = {print_module_list_path, nullptr};
