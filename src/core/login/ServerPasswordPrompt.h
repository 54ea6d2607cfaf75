#pragma once

namespace qel::core {

// Asks for a database server's password in a masked box when the server wants one that the user's
// password file does not give or refuses the one it gives, naming the server, its database and
// what was refused; the answer is kept only while the program runs.
void InstallServerPasswordPrompt();

} // namespace qel::core
