/*
 * Hands control to the web application; its result becomes main's exit status.
 */
#include "web/WebApplication.h"

int main()
{
    return web::startApplication();
}
