// Plays a real touchpad through uinput for the tests that run on a real kernel.
//
//   quorelle-touchpad-player PAD < COMMANDS
//
// PAD is magicTrackpad2, synapticsPs2 or elanI2c. Each line of standard input is one command,
// answered with "player: done N" (N counting from 1) once played, or "player: failed N ..."
// and exit status 1:
//   create | destroy                 the touchpad appears or disappears
//   wait-reader                      wait until another process has the touchpad open
//   tap CORNER COUNT [KIND]          KIND: finger (default), palmTool, large, pastEdge
//   tap-middle                       one tap in the middle of the pad
//   tap-beside-resting CORNER COUNT  taps while another finger rests in the middle
//   overflow PID                     overrun the kernel's buffer for the stopped reader PID
//   pause SECONDS
#include <exception>
#include <iostream>
#include <string>

#include "PadModel.h"
#include "PlayerSession.h"

using quorelle::kerneltest::padModelNamed;
using quorelle::kerneltest::PlayerSession;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quorelle-touchpad-player magicTrackpad2|synapticsPs2|elanI2c\n";
        return 64;
    }
    int number = 0;
    try {
        PlayerSession session(padModelNamed(argv[1]));
        std::string line;
        while (std::getline(std::cin, line)) {
            ++number;
            session.run(line);
            std::cout << "player: done " << number << std::endl;
        }
    } catch (const std::exception& error) {
        std::cout << "player: failed " << number << " " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
